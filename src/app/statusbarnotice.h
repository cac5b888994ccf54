#pragma once

class QMainWindow;
class QString;

// A notice in the window's status bar, which is shown only while it says something: a backup
// not kept, the port a session went on to. timeout: how long it stays, in ms; 0 until replaced.
void showStatusBarNotice(QMainWindow *window, const QString &text, int timeout);
void clearStatusBarNotice(QMainWindow *window);

// What a control under the mouse explains, shown in the status bar while it is there; empty text
// takes it away. A notice standing in the bar is not replaced: it says what the user must not
// miss.
void showStatusTip(QMainWindow *window, const QString &tip);
