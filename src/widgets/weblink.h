#pragma once

#include <QLabel>

struct Desktop;

// A label whose whole area opens the maker's web page (Desktop::webAddress) when clicked, text
// or none; the hand pointer shows that it does. The main window's link label and the About box's
// link area.
class LinkLabel : public QLabel
{
    Q_OBJECT

public:
    explicit LinkLabel(const Desktop &desktop, QWidget *parent = nullptr);

protected:
    void mousePressEvent(QMouseEvent *event) override;

private:
    const Desktop &m_desktop;
};
