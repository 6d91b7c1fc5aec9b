#include "language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace {

TLanguage installed = TLanguage::German;
std::vector<std::unique_ptr<QTranslator>> translators;

void Install(const QString& name, const QString& folder) {
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(name, folder)) return;
    QCoreApplication::installTranslator(translator.get());
    translators.push_back(std::move(translator));
}

} // namespace

TLanguage ChooseLanguage(const QStringList& uiLanguages) {
    for (const QString& tag : uiLanguages) {
        switch (QLocale(tag).language()) {
        case QLocale::C:
        case QLocale::German:
            return TLanguage::German;
        case QLocale::English:
            return TLanguage::English;
        default:
            break;
        }
    }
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
    if (language == TLanguage::German) {
        Install(QStringLiteral("qtbase_de"), qtFolder);
        return;
    }
    Install(QStringLiteral("quintra_en"), QStringLiteral(":/i18n"));
    Install(QStringLiteral("qtbase_en"), qtFolder);
}

QLocale NumberLocale() {
    return installed == TLanguage::German ? QLocale(QLocale::German, QLocale::Germany)
                                          : QLocale(QLocale::English, QLocale::UnitedStates);
}
