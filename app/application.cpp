#include "app/application.h"

#include "platform/native_path.h"

#include <QCoreApplication>
#include <QTranslator>

QIcon application_icon()
{
    // The resources live in the static core library, whose initialiser the linker leaves out unless called.
    Q_INIT_RESOURCE(icons);
    QIcon icon;
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        icon.addFile(QStringLiteral(":/icons/varnholt-%1.png").arg(size), QSize(size, size));
    return icon;
}

QList<QTranslator*> install_translations(const QLocale& locale)
{
    Q_INIT_RESOURCE(translations);
    const QString own_folder = QStringLiteral(":/translations");
    QList<QTranslator*> installed;
    const auto install = [&](QTranslator* translator, bool loaded) {
        if (loaded && QCoreApplication::installTranslator(translator))
            installed.append(translator);
        else
            delete translator;
    };
    // The last installed is searched first: the language's own texts, then the English plural forms, then Qt's.
    auto* qt = new QTranslator(QCoreApplication::instance());
    install(qt, qt->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), qt_translations_folder()));
    auto* own = new QTranslator(QCoreApplication::instance());
    const bool own_loaded = own->load(locale, QStringLiteral("varnholt"), QStringLiteral("_"), own_folder);
    if (!own_loaded || !own->language().startsWith(QLatin1String("en"))) {
        auto* english = new QTranslator(QCoreApplication::instance());
        install(english, english->load(QStringLiteral("varnholt_en"), own_folder));
    }
    install(own, own_loaded);
    return installed;
}

void remove_translations(const QList<QTranslator*>& translators)
{
    for (QTranslator* translator : translators) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
}
