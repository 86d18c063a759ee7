// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the decimal separator table of decimal_separator.cpp from Qt's own locale data, so
// that the lookup there gives for every locale name what QLocale(name) gives, without Qt.
// Run at build time: decimal-separator-table-generator OUTPUT
#include <QLocale>
#include <QString>
#include <QStringView>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "qt_decimal_point.h"

namespace {

char separatorOf(const std::string& name) {
    return noten::programDecimalSeparator(QLocale(QString::fromStdString(name)));
}

// Every code of the given length over the given letters (all letters are tried in turn).
std::vector<std::string> everyCode(const std::string& letters, int length) {
    std::vector<std::string> codes{""};
    for (int i = 0; i < length; ++i) {
        std::vector<std::string> longer;
        for (const std::string& code : codes) {
            for (const char letter : letters) {
                longer.push_back(code + letter);
            }
        }
        codes = std::move(longer);
    }
    return codes;
}

std::string literal(char separator) {
    if (separator == '\'' || separator == '\\') {
        return std::string("'\\") + separator + "'";
    }
    return std::string("'") + separator + "'";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT\n", argv[0]);
        return 2;
    }
    const std::string lower = "abcdefghijklmnopqrstuvwxyz";
    const std::string upperAndDigits = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    // Every code QLocale reads as a language (ISO 639-1, -2 and -3, and the legacy ones such
    // as "no" and "iw"), by language.
    std::map<int, std::vector<std::string>> languageCodes;
    for (const int length : {2, 3}) {
        for (const std::string& code : everyCode(lower, length)) {
            const QLocale::Language language =
                QLocale::codeToLanguage(QString::fromStdString(code));
            if (language != QLocale::AnyLanguage && language != QLocale::C) {
                languageCodes[language].push_back(code);
            }
        }
    }
    // Every code QLocale reads as a territory ("DE", "419").
    std::vector<std::string> territoryCodes;
    for (const int length : {2, 3}) {
        for (const std::string& code : everyCode(upperAndDigits, length)) {
            if (QLocale::codeToTerritory(QString::fromStdString(code)) != QLocale::AnyTerritory) {
                territoryCodes.push_back(code);
            }
        }
    }
    // The script codes in Qt's order, the first one standing for "any script" ("Zzzz"). A
    // name's second part is a script only where it appears in this list at a multiple of four.
    std::string scriptList;
    for (int script = 0; script <= QLocale::LastScript; ++script) {
        const QString code = QLocale::scriptToCode(QLocale::Script(script));
        scriptList += script == QLocale::AnyScript ? std::string("Zzzz") : code.toStdString();
    }
    if (scriptList.size() != 4 * (std::size_t(QLocale::LastScript) + 1)) {
        std::fprintf(stderr, "%s: a script code is not four letters long\n", argv[0]);
        return 1;
    }
    std::vector<std::string> scriptCodes;
    for (std::size_t i = 4; i < scriptList.size(); i += 4) {
        scriptCodes.push_back(scriptList.substr(i, 4));
    }

    // Per language: its own separator where that is not '.', and every name with script,
    // territory or both whose separator differs from what the lookup derives from the less
    // specific names (script first, then territory, then the language alone).
    std::map<std::string, char> separators;
    std::map<std::string, std::string> languageAliases;  // every code -> the code in the table
    for (const auto& [language, codes] : languageCodes) {
        const std::string own = QLocale::languageToCode(QLocale::Language(language)).toStdString();
        const std::string code =
            std::find(codes.begin(), codes.end(), own) != codes.end() ? own : codes.front();
        std::map<std::string, char> entries;
        const char base = separatorOf(code);
        if (base != '.') {
            entries[code] = base;
        }
        std::map<std::string, char> byTerritory;
        for (const std::string& territory : territoryCodes) {
            const char separator = separatorOf(code + "_" + territory);
            byTerritory[territory] = separator;
            if (separator != base) {
                entries[code + "_" + territory] = separator;
            }
        }
        // The scripts of the language's own locales, and any other that changes its separator.
        std::set<std::string> ownScripts;
        for (const QLocale& locale : QLocale::matchingLocales(
                 QLocale::Language(language), QLocale::AnyScript, QLocale::AnyTerritory)) {
            if (locale.script() != QLocale::AnyScript) {
                ownScripts.insert(QLocale::scriptToCode(locale.script()).toStdString());
            }
        }
        for (const std::string& script : scriptCodes) {
            const char separator = separatorOf(code + "_" + script);
            if (separator != base) {
                entries[code + "_" + script] = separator;
                ownScripts.insert(script);
            }
        }
        for (const std::string& script : ownScripts) {
            const auto withScript = entries.find(code + "_" + script);
            for (const std::string& territory : territoryCodes) {
                const char derived =
                    withScript != entries.end() ? withScript->second : byTerritory[territory];
                const std::string name = code + "_" + script + "_" + territory;
                const char separator = separatorOf(name);
                if (separator != derived) {
                    entries[name] = separator;
                }
            }
        }
        if (!entries.empty()) {
            separators.insert(entries.begin(), entries.end());
            for (const std::string& alias : codes) {
                languageAliases[alias] = code;
            }
        }
    }

    std::ofstream out(argv[1]);
    out << "// SPDX-License-Identifier: GPL-3.0-or-later\n"
        << "// Written by decimal-separator-table-generator from the locale data of Qt "
        << qVersion() << ". Do not edit.\n\n";
    out << "// Qt's script codes in its order; a name's second part is a script where it is\n"
        << "// found here at a multiple of four.\n"
        << "constexpr std::string_view kScriptList =";
    for (std::size_t i = 0; i < scriptList.size(); i += 64) {
        out << "\n    \"" << scriptList.substr(i, 64) << "\"";
    }
    out << ";\n\n";
    out << "// Every code of a language in kSeparators, with the code kSeparators uses for it.\n"
        << "constexpr LanguageCode kLanguageCodes[] = {\n";
    for (const auto& [alias, code] : languageAliases) {
        out << "    {\"" << alias << "\", \"" << code << "\"},\n";
    }
    out << "};\n\n";
    out << "// \"language[_Script][_TERRITORY]\" -> separator, sorted. A name not listed takes "
           "the\n"
        << "// separator of the name without its territory, else without its script, else '.'.\n"
        << "constexpr NamedSeparator kSeparators[] = {\n";
    for (const auto& [name, separator] : separators) {
        out << "    {\"" << name << "\", " << literal(separator) << "},\n";
    }
    out << "};\n";
    out.close();
    if (!out) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
        return 1;
    }
    return 0;
}
