#pragma once

#include <QIcon>
#include <QList>
#include <QLocale>

class QTranslator;

// The program's icon, at each size it is drawn in (16 to 256 pixels), for its window and its dialogs.
QIcon application_icon();

// Installs into the application the translations that fit `locale`: the program's own, for the first of its UI
// languages that has one, and Qt's own for its dialogs and buttons, where the system has them. English, the
// language of the texts themselves, is installed underneath every other: it brings the English plural forms. The
// application owns the translators; remove_translations() takes them out again.
QList<QTranslator*> install_translations(const QLocale& locale = QLocale::system());
void remove_translations(const QList<QTranslator*>& translators);
