/*
 * Builds the About box as a six-row grid of widgets, each given an object name, and gives them
 * their texts by language in retranslate: the labels are made without text, and the link area
 * opens pages through the desktop it was handed. The version line in Traditional Chinese is set
 * after the captions, so it replaces whatever they gave that label.
 */
#include "dialogs/aboutdialog.h"

#include "dialogs/featuredialog.h"
#include "dialogs/pictures.h"
#include "i18n/totraditional.h"
#include "widgets/weblink.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

namespace {

// An empty label with the given name, in SimSun at pointSize; the label's own family follows it in
// the list, so text still draws where SimSun is not installed.
QLabel *label(const char *name, qreal pointSize)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1StringView(name));
    QFont font = label->font();
    font.setFamilies({QStringLiteral("SimSun"), font.family()});
    font.setPointSizeF(pointSize);
    label->setFont(font);
    return label;
}

} // namespace

AboutDialog::AboutDialog(QWidget *owner, const Desktop &desktop) : QDialog(owner), m_linkArea(new LinkLabel(desktop))
{
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("Help"));
    auto *waves = new RadioPicture(RadioPicture::Kind::Waves);
    waves->setObjectName(QStringLiteral("Image2"));
    auto *display = new RadioPicture(RadioPicture::Kind::Display);
    display->setObjectName(QStringLiteral("Image1"));
    m_linkArea->setObjectName(QStringLiteral("lblDescription"));
    m_linkArea->setMinimumHeight(38);
    // Only the link area's text colour changes: the palette is copied from the widget, so its
    // other roles stay as they were.
    QPalette blue = m_linkArea->palette();
    blue.setColor(QPalette::WindowText, Qt::blue);
    m_linkArea->setPalette(blue);
    auto *separator = new QFrame;
    separator->setFrameShape(QFrame::HLine);
    separator->setFrameShadow(QFrame::Sunken); // an etched line: grey over white
    auto *ok = new QPushButton;
    ok->setObjectName(QStringLiteral("cmdOK"));
    // The default button: Enter anywhere in the dialog presses OK, which accepts and so hides the
    // dialog.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    // Row 0 holds the title over columns 1-2; rows 1-2 hold the two pictures, each two rows tall,
    // beside the version and Label2; rows 3, 4 and 5 hold the link area, the separator and OK,
    // each across all three columns.
    auto *layout = new QGridLayout(this);
    layout->addWidget(label("lblTitle", 15.75), 0, 1, 1, 2);
    layout->addWidget(waves, 1, 0, 2, 1);
    layout->addWidget(display, 1, 1, 2, 1);
    layout->addWidget(label("lblVersion", 10.5), 1, 2);
    layout->addWidget(label("Label2", 10.5), 2, 2);
    layout->addWidget(m_linkArea, 3, 0, 1, 3);
    layout->addWidget(separator, 4, 0, 1, 3);
    layout->addWidget(ok, 5, 0, 1, 3, Qt::AlignHCenter);
    // Only the text column takes spare width, so the pictures keep their size when the dialog
    // widens.
    layout->setColumnStretch(2, 1);
    setMinimumWidth(396);
}

// In Traditional Chinese the version line is the conversion of a text of its own: the
// Traditional edition carries another version number.
void AboutDialog::retranslate(LanguageMode mode)
{
    applyCaptions(this, mode);
    // Runs after applyCaptions so that the converted text wins; the label is there because the
    // constructor made it under that name.
    if (mode == Language::Traditional)
        findChild<QLabel *>(QStringLiteral("lblVersion"))->setText(toTraditional(QStringLiteral("繁体中文版 V1.0")));
}
