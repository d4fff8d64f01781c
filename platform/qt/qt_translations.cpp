#include "platform/qt/qt_translations.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void InstallQtTranslations(QCoreApplication& application)
{
    // A translation for a right-to-left language would turn the layout round
    // as well; the windows keep the direction they have (right to left only
    // with -reverse), whatever the language of Qt's texts.
    QGuiApplication::setLayoutDirection(QGuiApplication::layoutDirection());
    auto* translator = new QTranslator(&application);
    if (translator->load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}
