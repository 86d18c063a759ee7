// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QCoreApplication;

namespace noten {

// Installs Qt's German translations of its standard texts ("Abbrechen") into `application`,
// whatever the environment's language. Returns false when they are not installed on the
// system; the program then keeps Qt's English texts.
bool installGermanTranslations(QCoreApplication& application);

// Installs them (as above) just before the first context menu event is delivered. Qt's own
// texts show only in its standard context menus, such as an edit field's: the dialogs and the
// error box carry German button texts of their own. So a session that opens no context menu
// never reads the translations, and the window starts sooner and with less memory.
void installGermanTranslationsBeforeFirstContextMenu(QCoreApplication& application);

}  // namespace noten
