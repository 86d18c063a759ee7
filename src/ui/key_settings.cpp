// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/key_settings.h"

#include <QSettings>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

#include "core/errors.h"

namespace noten {

namespace {

// The settings names that load reads and save writes; a value saved under one name is found again
// only under the same name.
const QString kKind = QStringLiteral("Punkte/Schluessel");
const QString kMaximum = QStringLiteral("Punkte/MaximumHalbe");
const QString kPassMark = QStringLiteral("Punkte/BestehensgrenzePromille");
const QString kOwnLimits = QStringLiteral("Punkte/GrenzenPromille");
const QString kTendencies = QStringLiteral("Punkte/Tendenz");

// The text that save stores for a kind. load turns "linear" and "eigene" back into their kinds,
// and any other text, "ihk" included, leaves the kind that KeySettings starts with.
QString kindName(GradingKey::Kind kind) {
    switch (kind) {
        case GradingKey::Kind::Linear:
            return QStringLiteral("linear");
        case GradingKey::Kind::Own:
            return QStringLiteral("eigene");
        case GradingKey::Kind::Ihk:
            break;
    }
    // Ihk leaves the switch and ends here, as does a value outside the three kinds.
    return QStringLiteral("ihk");
}

// The stored integer, or nothing when it is missing or no integer.
std::optional<int> storedInt(const QSettings& settings, const QString& name) {
    // The value is read as text first, so a number stored as a number or as text reads alike. An
    // empty or partly numeric text such as "12x" gives nothing.
    bool valid = false;
    const int value = settings.value(name).toString().toInt(&valid);
    return valid ? std::optional<int>(value) : std::nullopt;
}

// Whether `settings` makes a key; a damaged settings file never stops the dialog.
bool makesAKey(const KeySettings& settings) {
    // A negative maximum cannot come from save, so the whole set is treated as damaged.
    if (settings.maxHalves < 0) {
        return false;
    }
    // A maximum of 1 point stands in for none, to check the limits alone.
    const int maxHalves = settings.maxHalves == 0 ? 2 : settings.maxHalves;
    try {
        // Both keys are built only to see whether they throw. The pass mark and the own limits
        // must both be usable whatever the kind, because the dialog shows both.
        static_cast<void>(GradingKey::linear(maxHalves, settings.passTenths, false));
        static_cast<void>(GradingKey::own(maxHalves, settings.ownLimitTenths, false));
        return true;
    } catch (const EKeyError&) {
        return false;
    }
}

}  // namespace

// Every value falls back on its own when it is missing, but if the combination makes no key, all
// of them go back to the defaults together.
KeySettings KeySettings::load() {
    const QSettings settings;
    KeySettings loaded;
    const QString kind = settings.value(kKind).toString();
    if (kind == QLatin1String("linear")) {
        loaded.kind = GradingKey::Kind::Linear;
    } else if (kind == QLatin1String("eigene")) {
        loaded.kind = GradingKey::Kind::Own;
    }
    // A missing maximum becomes 0, and the points dialog then leaves its field empty.
    loaded.maxHalves = storedInt(settings, kMaximum).value_or(0);
    loaded.passTenths = storedInt(settings, kPassMark).value_or(loaded.passTenths);
    // The limits are stored as five numbers joined by commas. Any other count keeps the default
    // limits. An unreadable entry becomes -1 and is left to makesAKey.
    const QStringList limits = settings.value(kOwnLimits).toString().split(u',');
    if (limits.size() == 5) {
        for (int index = 0; index < 5; ++index) {
            bool valid = false;
            const int limit = limits[index].toInt(&valid);
            loaded.ownLimitTenths[static_cast<std::size_t>(index)] = valid ? limit : -1;
        }
    }
    // A missing value reads as false.
    loaded.tendencies = settings.value(kTendencies).toBool();
    if (!makesAKey(loaded)) {
        return KeySettings();
    }
    return loaded;
}

// Called when the points dialog is accepted. The kind, maximum and tendencies are always written.
// The pass mark is written only for a linear key and the limits only for an own key, so the other
// kind's remembered values survive a switch.
void KeySettings::save(const GradingKey& key) {
    QSettings settings;
    settings.setValue(kKind, kindName(key.kind()));
    settings.setValue(kMaximum, key.maxHalves());
    if (key.kind() == GradingKey::Kind::Linear) {
        settings.setValue(kPassMark, key.passTenths());
    }
    if (key.kind() == GradingKey::Kind::Own) {
        QStringList limits;
        for (const int limit : key.limitTenths()) {
            limits << QString::number(limit);
        }
        // Written in the "a,b,c,d,e" form that load splits.
        settings.setValue(kOwnLimits, limits.join(u','));
    }
    settings.setValue(kTendencies, key.tendencies());
}

}  // namespace noten
