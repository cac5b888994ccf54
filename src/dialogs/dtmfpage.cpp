#include "dialogs/dtmfpage.h"

#include "i18n/captions.h"
#include "i18n/listitems.h"
#include "image/layout.h"
#include "rules/settingsrules.h"
#include "widgets/desktop.h"
#include "widgets/gridview.h"
#include "widgets/lineeditdelegate.h"
#include "widgets/messagebox.h"
#include "wording/messages.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <QValidator>

using namespace SettingsRules;

namespace {

// A DTMF code as typed or pasted: lower-case letters become upper case, and a key or a paste
// with anything but 0-9, A-D, * and # is refused.
class DtmfCodeValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &) const override
    {
        const std::optional<QString> code = typedDtmfCode(input);
        if (!code)
            return Invalid;
        input = *code;
        return Acceptable;
    }
};

// A caption whose text the caption table gives, naming its control.
QLabel *caption(const char *name, QWidget *control)
{
    auto *label = new QLabel;
    label->setObjectName(QLatin1StringView(name));
    label->setBuddy(control);
    return label;
}

} // namespace

AutoDialCodeModel::AutoDialCodeModel(const QBrush &numberText, QObject *parent)
    : NumberedTableModel(8, 2, 1, numberText, parent)
{}

void AutoDialCodeModel::load(const Codes &codes)
{
    m_codes = codes;
    allChanged();
}

QVariant AutoDialCodeModel::cellData(const QModelIndex &index, int role) const
{
    return role == Qt::DisplayRole || role == Qt::EditRole ? m_codes.at(index.row()) : QVariant();
}

bool AutoDialCodeModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.column() != CodeColumn || role != Qt::EditRole)
        return false;
    const std::optional<QString> code = typedDtmfCode(value.toString());
    if (!code)
        return false;
    m_codes.at(index.row()) = *code;
    rowChanged(index.row());
    if (code->size() > Layout::AutoDialCodeSize)
        emit longCodeStored();
    return true;
}

DtmfPage::DtmfPage(const QString &captionKey, const Desktop &desktop, QWidget *parent)
    : QWidget(parent)
    , m_desktop(desktop)
{
    auto *columns = new QHBoxLayout(this);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addWidget(buildDtmfFrame(captionKey));
    auto *codes = new QVBoxLayout;
    codes->addWidget(buildCodeGrid(), 1);
    codes->addLayout(buildPttCodeBoxes());
    columns->addLayout(codes);
}

QWidget *DtmfPage::buildDtmfFrame(const QString &captionKey)
{
    auto *frame = new QGroupBox;
    frame->setObjectName(QStringLiteral("Frame3"));
    auto *lists = new QGridLayout(frame);
    const std::tuple<const char *, const char *, int DtmfSettings::*> rows[] = {
        {"Label25", "Combo0", &DtmfSettings::rate},
        {"Label21", "Combo16", &DtmfSettings::firstDigitTime},
        {"Label23", "Combo18", &DtmfSettings::firstDigitDelay},
        {"Label22", "Combo17", &DtmfSettings::starHashTone},
        {"Label24", "Combo19", &DtmfSettings::dKey},
        {"Label26", "Combo20", &DtmfSettings::sideTone},
        {"Label28", "Combo22", &DtmfSettings::groupCallCode},
        {"Label27", "Combo21", &DtmfSettings::autoResetTimer}};
    int row = 0;
    for (const auto &[labelName, listName, setting] : rows) {
        auto *combo = new QComboBox;
        combo->setObjectName(QLatin1StringView(listName));
        combo->addItems(listItems(captionKey + u'.' + combo->objectName(), Language::Simplified));
        m_dtmfLists.push_back({combo, setting});
        lists->addWidget(caption(labelName, combo), row, 0);
        lists->addWidget(combo, row++, 1);
    }
    lists->setColumnStretch(1, 1);
    lists->setRowStretch(row, 1);
    return frame;
}

// The eight auto-dial codes: a click, a typed key, Enter or F2 opens a code; Enter ends the edit.
QWidget *DtmfPage::buildCodeGrid()
{
    m_codeGrid = new GridView;
    m_codeGrid->setObjectName(QStringLiteral("mfgrid1"));
    m_codes = new AutoDialCodeModel(palette().text(), this);
    connect(m_codes, &AutoDialCodeModel::longCodeStored, this, &DtmfPage::warnLongCode);
    m_codeGrid->setModel(m_codes);
    m_codeEditor = new LineEditDelegate(
        this, [](QLineEdit *editor, const QModelIndex &) { editor->setValidator(new DtmfCodeValidator(editor)); });
    m_codeGrid->setItemDelegate(m_codeEditor);
    // Any key typed on a closed code opens it: a key of a code with that key, another as Enter.
    m_codeGrid->setHooks({[](const QModelIndex &current, QChar typed) {
        return std::optional(GridView::Opening {current, typedDtmfCode(QString(typed)).value_or(QString())});
    }});
    m_codeGrid->verticalHeader()->hide();
    m_codeGrid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_codeGrid->setTabKeyNavigation(false); // arrows move in the grid; Tab goes on to the boxes
    m_codeGrid->horizontalHeader()->setStretchLastSection(true);
    m_codeGrid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_codeGrid->resizeColumnToContents(0);
    m_codeGrid->setMinimumWidth(m_codeGrid->fontMetrics().horizontalAdvance(QString(18, u'0')) + 80);
    m_codeGrid->setMinimumHeight(m_codeGrid->horizontalHeader()->sizeHint().height()
                                 + m_codes->rowCount() * m_codeGrid->verticalHeader()->defaultSectionSize()
                                 + 2 * m_codeGrid->frameWidth());
    return m_codeGrid;
}

QLayout *DtmfPage::buildPttCodeBoxes()
{
    auto *boxes = new QGridLayout;
    const std::tuple<const char *, const char *, int, QLineEdit *&> rows[] = {
        {"Label1", "Text1", Layout::PttIdCodeSize, m_pttIdEdit},
        {"Label13", "Text3", Layout::PttCodeSize, m_pttStartEdit},
        {"Label12", "Text4", Layout::PttCodeSize, m_pttEndEdit}};
    int row = 0;
    for (const auto &[labelName, boxName, limit, box] : rows) {
        box = new QLineEdit;
        box->setObjectName(QLatin1StringView(boxName));
        box->setMaxLength(limit);
        box->setValidator(new DtmfCodeValidator(box));
        boxes->addWidget(caption(labelName, box), row, 0);
        boxes->addWidget(box, row++, 1);
    }
    boxes->setColumnStretch(1, 1);
    return boxes;
}

void DtmfPage::load(const EditorState &state)
{
    for (const DtmfList &list : m_dtmfLists) {
        const int value = state.dtmf.*list.setting;
        list.combo->setCurrentIndex(list.setting == &DtmfSettings::firstDigitDelay
                                        ? firstDigitDelayPosition(value)
                                        : listPositionOf(value, list.combo->count()));
    }
    m_codeEditor->discard(); // nothing of an open edit stays
    m_codes->load(state.autoDialCodes);
    m_codeGrid->setCurrentIndex(m_codes->index(0, AutoDialCodeModel::CodeColumn));
    m_pttIdEdit->setText(pttCodeShown(state.pttIdCodes.id));
    m_pttStartEdit->setText(pttCodeShown(state.pttIdCodes.start));
    m_pttEndEdit->setText(pttCodeShown(state.pttIdCodes.end));
}

void DtmfPage::store(EditorState &state) const
{
    for (const DtmfList &list : m_dtmfLists) {
        const int position = list.combo->currentIndex();
        if (position >= 0) // a list showing no item leaves its setting as it was
            state.dtmf.*list.setting =
                list.setting == &DtmfSettings::firstDigitDelay ? firstDigitDelayOf(position) : position;
    }
    state.autoDialCodes = m_codes->codes();
    // A code box stores its text only once edited: untouched, the stored code keeps its bytes,
    // the filling FF bytes among them.
    const std::pair<QLineEdit *, QString PttIdCodes::*> boxes[] = {
        {m_pttIdEdit, &PttIdCodes::id}, {m_pttStartEdit, &PttIdCodes::start}, {m_pttEndEdit, &PttIdCodes::end}};
    for (const auto &[box, code] : boxes)
        if (box->isModified())
            state.pttIdCodes.*code = box->text();
}

bool DtmfPage::showsSame(const EditorState &a, const EditorState &b)
{
    return a.dtmf == b.dtmf && a.autoDialCodes == b.autoDialCodes && a.pttIdCodes == b.pttIdCodes;
}

void DtmfPage::finishEditing()
{
    m_codeEditor->finish();
}

void DtmfPage::retranslate(LanguageMode mode)
{
    m_language = mode;
    m_codes->setHeaderTexts(
        {captionText(u"Form5.mfgrid1.header[0]", mode), captionText(u"Form5.mfgrid1.header[1]", mode)});
}

// A code of up to 16 digits fits the radio's memory; a longer one is kept as typed, with a warning.
void DtmfPage::warnLongCode()
{
    // After the edit has closed: a box opened while it ends would end it once more.
    QTimer::singleShot(0, this, [this] {
        if (isVisible())
            m_desktop.showMessageBox(window(), m_language, Messages::CodeTooLong.text(m_language),
                                     {MessageButtons::Ok, MessageIcon::Critical});
    });
}
