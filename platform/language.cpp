/*
 * Picks the game's language from the desktop's list and installs translators for it. The
 * translators are kept in a module-wide list so that the next InstallLanguage can remove them. The
 * language installed last also decides the number locale.
 */
#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

TLanguage installed = TLanguage::German;
std::vector<std::unique_ptr<QTranslator>> translators;

// A translation that fails to load is dropped. Only the loaded ones are installed and kept alive
// here, since the application holds just a pointer to each.
void Install(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder)) return;
    QCoreApplication::installTranslator(translator.get());
    translators.push_back(std::move(translator));
}

// "C", "POSIX" and their variants ("C.UTF-8", "C-UTF-8"): no language set at all.
bool IsPlainCLocale(const QString& tag) {
    const QString name = tag.section(u'.', 0, 0).section(u'@', 0, 0);
    return name.compare(QLatin1String("C"), Qt::CaseInsensitive) == 0 ||
           name.compare(QLatin1String("POSIX"), Qt::CaseInsensitive) == 0 ||
           tag.startsWith(QLatin1String("C-"), Qt::CaseInsensitive);
}

} // namespace

TLanguage ChooseLanguage(const QStringList& uiLanguages) {
    // Example: for ["xx", "C", "en"], "xx" is unknown and skipped, the "C" right after it is
    // skipped too, and "en" gives English.
    bool afterUnknown = false;
    for (const QString& tag : uiLanguages) {
        const bool unknown = QLocale(tag).language() == QLocale::C && !IsPlainCLocale(tag);
        // An unknown tag ("xx", "zz") is no choice of language, nor the "C" the
        // toolkit lists right after it for that tag: the next one decides.
        const bool skip = unknown || (afterUnknown && IsPlainCLocale(tag));
        afterUnknown = unknown;
        if (skip) continue;
        switch (QLocale(tag).language()) {
        case QLocale::C:
            return TLanguage::German;
        case QLocale::German:
            return TLanguage::German;
        case QLocale::English:
            return TLanguage::English;
        default:
            break;
        }
    }
    // An empty list gives German, as a C locale would. A list made only of other languages gives
    // English.
    return uiLanguages.isEmpty() ? TLanguage::German : TLanguage::English;
}

TLanguage DesktopLanguage() {
    return ChooseLanguage(QLocale::system().uiLanguages());
}

void InstallLanguage(TLanguage language) {
    for (const auto& translator : translators)
        QCoreApplication::removeTranslator(translator.get());
    translators.clear();
    installed = language;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // German is the game's own language, so only the toolkit's texts need a translation.
    if (language == TLanguage::German) {
        Install(QStringLiteral("qtbase_de"), qtFolder);
        return;
    }
    // The game's English comes from the resources and is installed ahead of the toolkit's own.
    Install(QStringLiteral("quintra_en"), QStringLiteral(":/i18n"));
    Install(QStringLiteral("qtbase_en"), qtFolder);
}

QLocale NumberLocale() {
    return installed == TLanguage::German ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates);
}
