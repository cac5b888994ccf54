/*
 * Sets the toolkit's default locale and loads its translations for a language, with at most one
 * translator installed at a time.
 */
#include "i18n/toolkittexts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

QLocale toolkitLocale(LanguageMode mode)
{
    switch (mode) {
    case Language::Simplified: return QLocale(QLocale::Chinese, QLocale::China);
    case Language::Traditional: return QLocale(QLocale::Chinese, QLocale::Taiwan);
    default: return QLocale(QLocale::English, QLocale::UnitedStates);
    }
}

bool useToolkitLanguage(LanguageMode mode)
{
    static QTranslator *translator = nullptr;
    // The previous call's translator is removed and deleted first, so switching languages never
    // stacks translators.
    if (translator) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
        translator = nullptr;
    }
    const QLocale locale = toolkitLocale(mode);
    QLocale::setDefault(locale);
    if (locale.language() == QLocale::English)
        return true;
    auto *loaded = new QTranslator;
    // When loading fails, the default locale has already changed, but no translator is installed
    // and false is returned.
    if (!loaded->load(QStringLiteral("qtbase_") + locale.name(), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete loaded;
        return false;
    }
    QCoreApplication::installTranslator(loaded);
    translator = loaded;
    return true;
}
