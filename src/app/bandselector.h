#pragma once

#include <QComboBox>

// The band list. Changing the band empties the channel table, so it changes only by a band
// picked deliberately from the open list (Enter or a click), reported by bandPicked. On the
// closed list the arrow keys open the list; Page Up, Page Down, Home, End, typed characters and
// the mouse wheel, which would step through the bands of an ordinary list, do nothing. A key that
// reaches the list's view once it is closed (a screen reader's bridge hands a key it has seen
// back to the widget it was meant for, sometimes twice) is dropped, so one Return picks once.
class BandSelector : public QComboBox
{
    Q_OBJECT

public:
    explicit BandSelector(QWidget *parent = nullptr);

signals:
    void bandPicked(int band);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
};
