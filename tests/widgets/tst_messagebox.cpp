/*
 * Each test queues a zero-delay timer before calling showMessageBox. The timer's lambda runs
 * inside the box's modal loop, where it finds the box as the active modal widget, records its
 * title and buttons, and then clicks a button or withdraws the box so the call can return. The
 * answer returned is compared only after the loop has ended. In these rows, language 0 gives
 * simplified labels, 1 English and 2 traditional.
 */
#include "widgets/messagebox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

class TestMessageBox : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives the language number, the style, the label to click, the answer that click
    // must give, and every label expected. The labels may come in any order, since both lists are
    // sorted before they are compared.
    void buttons_data()
    {
        // clang-format off
        using enum MessageButtons;
        QTest::addColumn<int>("language");
        QTest::addColumn<MessageStyle>("style");
        QTest::addColumn<QString>("click");
        QTest::addColumn<MessageAnswer>("result");
        QTest::addColumn<QStringList>("buttons");
        // This is the only row that gives a third MessageStyle field, a default button of 1, so it
        // is the only one whose default button buttons() checks.
        QTest::newRow("English OK/Cancel") << 1 << MessageStyle {OkCancel, MessageIcon::Exclamation, 1} << "Cancel"
                                           << MessageAnswer::Cancel << QStringList {"OK", "Cancel"};
        QTest::newRow("Traditional OK/Cancel") << 2 << MessageStyle {OkCancel} << "確定" << MessageAnswer::Ok
                                               << QStringList {"確定", "取消"};
        QTest::newRow("Simplified Yes/No") << 0 << MessageStyle {YesNo, MessageIcon::Question} << "否"
                                           << MessageAnswer::No << QStringList {"是", "否"};
        QTest::newRow("Simplified Yes/No/Cancel") << 0 << MessageStyle {YesNoCancel} << "是" << MessageAnswer::Yes
                                                  << QStringList {"是", "否", "取消"};
        QTest::newRow("Traditional abort") << 2 << MessageStyle {AbortRetryIgnore} << "放棄" << MessageAnswer::Abort
                                           << QStringList {"放棄", "重試", "忽略"};
        QTest::newRow("English retry") << 1 << MessageStyle {RetryCancel} << "Retry" << MessageAnswer::Retry
                                       << QStringList {"Retry", "Cancel"};
        QTest::newRow("OK only") << 0 << MessageStyle {Ok, MessageIcon::Critical} << "确定" << MessageAnswer::Ok
                                 << QStringList {"确定"};
        // clang-format on
    }
    void buttons()
    {
        QFETCH(int, language);
        QFETCH(MessageStyle, style);
        QFETCH(QString, click);
        QFETCH(MessageAnswer, result);
        QFETCH(QStringList, buttons);
        QWidget owner;
        owner.show();
        QString title, defaultButton;
        QStringList shown;
        // The single shot fires only once showMessageBox is running its modal loop, so the box
        // exists when the lambda looks. A QVERIFY failing here returns from the lambda, not from
        // the test.
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            for (QAbstractButton *button : box->buttons())
                shown << button->text();
            defaultButton = box->defaultButton()->text();
            for (QAbstractButton *button : box->buttons())
                if (button->text() == click)
                    QTest::mouseClick(button, Qt::LeftButton);
        });
        // This call blocks until the click queued above ends the box, and returns the answer
        // mapped to the clicked button.
        QCOMPARE(showMessageBox(&owner, language, "text", style), result);
        QCOMPARE(title, QString("Lumeo")); // the default title
        shown.sort();
        buttons.sort();
        QCOMPARE(shown, buttons);
        // The expected default label follows the language: Cancel in English, and the simplified
        // 取消 for any other language.
        if (style.defaultButton == 1)
            QCOMPARE(defaultButton, language == 1 ? QString("Cancel") : QString("取消"));
    }

    // A fifth argument replaces the default title. The box is closed with its first button,
    // because only the title is checked.
    void titleGiven()
    {
        QString title;
        QTimer::singleShot(0, [&] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            QVERIFY(box);
            title = box->windowTitle();
            box->buttons().constFirst()->click();
        });
        showMessageBox(nullptr, 1, "text", {}, "Attention!");
        QCOMPARE(title, QString("Attention!"));
    }

    // A box its caller takes back closes at once and answers Withdrawn.
    void withdrawn()
    {
        // withdraw() runs from the timer while the box is open, so the modal loop must end with no
        // button clicked.
        MessageBoxWithdrawal withdrawal;
        QTimer::singleShot(0, [&] {
            QVERIFY(QApplication::activeModalWidget());
            withdrawal.withdraw();
        });
        QCOMPARE(showMessageBox(nullptr, 1, "text", {MessageButtons::YesNo}, {}, &withdrawal),
                 MessageAnswer::Withdrawn);
        // Once the box answers Withdrawn, no modal widget may remain.
        QVERIFY(!QApplication::activeModalWidget());
    }
};

QTEST_MAIN(TestMessageBox)
#include "tst_messagebox.moc"
