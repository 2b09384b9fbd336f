// Message and input dialogs, driven through the dialog script as a person would.

#include "core/UMessages.h"
#include "platform/system/Clock.h"
#include "platform/widgets/Modal.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QGuiApplication>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace {

// These tests drive the message and input dialogs by queueing steps in a DialogScript and then
// calling the function that opens the dialog. The call returns only once a step has closed the
// dialog, so the steps must be queued first. `look` copies what a message box shows into a Seen,
// because the box is gone by the time the checks run. Some tests build TMsgDlgForm directly
// instead, to measure a box that stays on the screen. The main window and the fixed clock are
// shared state that a test sets and puts back.
struct Seen {
    QString title;
    QStringList buttons;
    Qt::LayoutDirection dir;
    QSize size;
    QString copy;
};

// Opens the dialog, notes what it shows, then answers with `then`.
qxtest::DialogScript::Action look(Seen& s)
{
    // The step holds a reference to `s` and runs later, inside the dialog, so the Seen must
    // outlive that call.
    return [&s](QDialog& d) {
        // The cast is unchecked: queue this step only for message boxes, not for the input
        // dialogs.
        auto& f = static_cast<TMsgDlgForm&>(d);
        s.title = f.windowTitle();
        s.dir = f.layoutDirection();
        s.size = f.size();
        s.copy = f.CopyText();
        // Btns can hold null entries, so only the buttons that exist are collected.
        QList<QPushButton*> bs;
        for (QPushButton* b : f.Btns)
            if (b)
                bs << b;
        // Sorting by x makes the captions read as they stand on the screen from the left, whatever
        // order Btns has.
        std::sort(bs.begin(), bs.end(), [](QPushButton* a, QPushButton* b) { return a->x() < b->x(); });
        // Captions are appended and the list is not cleared, so each dialog looked at needs a
        // fresh Seen.
        for (QPushButton* b : bs)
            s.buttons << b->text();
    };
}

} // namespace

// Qt Test runs each private slot as a test; one whose name ends in _data fills the table for the
// slot it is named after, which then runs once per row.
class TstMessages : public QObject {
    Q_OBJECT
private slots:
    void directionFollowsTheText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("rtl");
        QTest::newRow("latin") << "Cannot open the file, sorry." << false;
        QTest::newRow("persian") << "فایل باز نشد" << true;
        // Despite its name, HasFarsiLetters also answers true for a digit, a colon or a CR LF in
        // Latin text. "Error 5" therefore gets the right-to-left box with Persian captions, while
        // the comma and full stop of the first row leave the box left to right.
        QTest::newRow("latin with digit") << "Error 5" << true;
        QTest::newRow("colon") << "Error: x" << true;
        QTest::newRow("line break") << "a\r\nb" << true;
        QTest::newRow("empty") << "" << false;
    }
    void directionFollowsTheText()
    {
        QFETCH(QString, text);
        QFETCH(bool, rtl);
        QCOMPARE(HasFarsiLetters(text), rtl);
        qxtest::DialogScript script;
        Seen s;
        script.Do(look(s)).Answer(mrClose);
        ShowMsg(text);
        QCOMPARE(script.Texts(), QStringList{text});
        QCOMPARE(s.dir, rtl ? Qt::RightToLeft : Qt::LeftToRight);
        QCOMPARE(s.title, rtl ? QStringLiteral(" .:[  اطلاع  ]:.") : QStringLiteral(" .:[  Information  ]:."));
        // The ampersand marks the shortcut letter and is part of the button's text, so it has to
        // be in the expected value.
        QCOMPARE(s.buttons, QStringList{rtl ? QStringLiteral("&بستن") : QStringLiteral("&Close")});
    }

    void captionInTheTitle()
    {
        qxtest::DialogScript script;
        Seen s;
        script.Do(look(s)).Answer(mrClose);
        ShowMsg(QStringLiteral("سلام"), QStringLiteral("X"));
        // The caption goes in brackets after the kind, and three blanks follow it, where a title
        // without a caption has two.
        QCOMPARE(s.title, QStringLiteral(" .:[  اطلاع (X)   ]:."));
    }

    void keysGiveTheButtonsResults_data()
    {
        QTest::addColumn<int>("buttons");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("result");
        // The button set travels through the table as its bits in an int, and the test turns it
        // back into a set through quint16.
        const int yesNo = TMsgDlgButtons{mbYes, mbNo}.Bits();
        QTest::newRow("yes/no enter") << yesNo << int(Qt::Key_Return) << int(mrYes);
        QTest::newRow("yes/no esc") << yesNo << int(Qt::Key_Escape) << int(mrNo);
        // With no No, Cancel or Abort button to press, Esc still closes the box and gives
        // mrCancel, a result that no button of the set stands for. The rows for Close and for OK
        // alone show the same.
        QTest::newRow("yes only esc") << int(TMsgDlgButtons{mbYes}.Bits()) << int(Qt::Key_Escape) << int(mrCancel);
        QTest::newRow("ok/cancel esc") << int(TMsgDlgButtons{mbOK, mbCancel}.Bits()) << int(Qt::Key_Escape) << int(mrCancel);
        QTest::newRow("close esc") << int(TMsgDlgButtons{mbClose}.Bits()) << int(Qt::Key_Escape) << int(mrCancel);
        // Enter answers No to all here, unlike the plain yes/no pair, where it answers Yes.
        QTest::newRow("yes to all enter") << int(TMsgDlgButtons{mbYesToAll, mbNoToAll}.Bits()) << int(Qt::Key_Return) << int(mrNoToAll);
        // No and Cancel are both cancel buttons: Esc stops the question (Cancel).
        QTest::newRow("yes/no/cancel esc") << int(TMsgDlgButtons{mbYes, mbNo, mbCancel}.Bits()) << int(Qt::Key_Escape) << int(mrCancel);
        QTest::newRow("abort/retry/ignore esc") << int(TMsgDlgButtons{mbAbort, mbRetry, mbIgnore}.Bits()) << int(Qt::Key_Escape) << int(mrAbort);
        QTest::newRow("ok esc") << int(TMsgDlgButtons{mbOK}.Bits()) << int(Qt::Key_Escape) << int(mrCancel);
        QTest::newRow("no to all esc") << int(TMsgDlgButtons{mbYesToAll, mbNoToAll}.Bits()) << int(Qt::Key_Escape) << int(mrNoToAll);
    }
    void keysGiveTheButtonsResults()
    {
        QFETCH(int, buttons);
        QFETCH(int, key);
        QFETCH(int, result);
        qxtest::DialogScript script;
        // No Answer is queued: the key alone has to close the box and supply the result.
        script.Key(key);
        QCOMPARE(AskMsg(QStringLiteral("آیا مطمئن هستید؟"), mtConfirmation, TMsgDlgButtons(quint16(buttons))), result);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void retryHoldsTheFocusAndDoesNotClose()
    {
        qxtest::DialogScript script;
        // All three steps are meant for one box. If Enter on Retry closed it, AskMsg would return
        // at the first key and not give the mrOk that the last step supplies.
        script.Key(Qt::Key_Return).Key(Qt::Key_Return).Answer(mrOk);
        QCOMPARE(AskMsg(QStringLiteral("Try again"), mtError, {mbOK, mbRetry}), int(mrOk));
        QCOMPARE(script.PendingAnswers(), 0);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void buttonsStandRightToLeft()
    {
        qxtest::DialogScript script;
        Seen s;
        script.Do(look(s)).Answer(mrNo);
        QCOMPARE(AskMsg(QStringLiteral("حذف شود؟"), mtWarning, {mbYes, mbNo, mbCancel}), int(mrNo));
        // Sorted by position from the left: the first of the set stands rightmost.
        QCOMPARE(s.buttons, (QStringList{QStringLiteral("انصراف"), QStringLiteral("&خير"), QStringLiteral("&بله")}));
        // A second Seen is needed, since `look` would add these captions to the three already in
        // `s`.
        Seen l;
        script.Do(look(l)).Answer(mrYes);
        AskMsg(QStringLiteral("Delete it"), mtWarning, {mbYes, mbNo, mbCancel});
        // The same set in a left-to-right box runs the other way, with Yes leftmost.
        QCOMPARE(l.buttons, (QStringList{"&Yes", "&No", "Cancel"}));
    }

    void sizeFollowsTheText()
    {
        qxtest::DialogScript script;
        Seen oneLine, longLine;
        // One script serves two boxes in turn: the steps up to the first Answer go to the first
        // box, the rest to the second.
        script.Do(look(oneLine)).Answer(mrClose).Do(look(longLine)).Answer(mrClose);
        ShowMsg(QStringLiteral("a"));
        // The 400 letters have no blank between them, so the box can wrap them only by breaking
        // inside the word. They must be wider than the screen for the width check to hold.
        ShowMsg(QString(400, u'w'));
        QCOMPARE(oneLine.size.width(), 320);  // never narrower than the start width plus 16
        // A line wider than the screen makes the box as wide as the screen allows, and wraps.
        const int screenWidth = QGuiApplication::primaryScreen()->availableGeometry().width();
        QVERIFY2(longLine.size.width() > screenWidth - 100 && longLine.size.width() <= screenWidth,
                 qPrintable(QString::number(longLine.size.width())));
        QVERIFY(longLine.size.height() > oneLine.size.height());
    }

    // Every line shows whole, at the reading start of its direction, whatever breaks it.
    void linesShowWholeWhateverBreaksThem_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("lines");
        const QString a = QStringLiteral("خطا در برقراري ارتباط با سرور.");
        const QString b = QStringLiteral("لطفاً از روشن بودن سرور مطمئن شويد");
        const QString c = QStringLiteral("آیا مایل به انجام تنظیمات هستید؟");
        QTest::newRow("CR LF") << a + "\r\n" + b + "\r\n" + c << 3;
        QTest::newRow("LF") << a + "\n" + b + "\n" + c << 3;
        QTest::newRow("CR") << a + "\r" + b + "\r" + c << 3;
        // LF CR counts as one break, as CR LF does, so two texts give 2 lines. Two CRs are two
        // breaks and give 3 lines, the middle one empty.
        QTest::newRow("LF CR") << a + "\n\r" + b << 2;
        QTest::newRow("two CR: an empty line") << a + "\r\r" + b << 3;
        QTest::newRow("one line") << a << 1;
        QTest::newRow("latin lines") << QStringLiteral("Cannot open.\nTry again.") << 2;
    }
    void linesShowWholeWhateverBreaksThem()
    {
        QFETCH(QString, text);
        QFETCH(int, lines);
        const bool rtl = HasFarsiLetters(text);
        // The form is built and shown without exec, so it stays open for measuring and needs no
        // script. The direction is passed in by the caller.
        TMsgDlgForm f(text, mtInformation, {mbClose}, {}, rtl);
        f.show();
        const QFontMetrics fm(f.Txt->font());
        // Whatever break the text came with, the label holds a bare LF for it: three texts joined
        // by CR LF contain 2 LFs, hence 3 lines.
        QCOMPARE(f.Txt->text().count(u'\n') + 1, lines);
        QVERIFY(!f.Txt->text().contains(u'\r'));
        // The label holds every line, and the dialog holds the label and the buttons.
        QVERIFY2(f.Txt->height() >= lines * fm.lineSpacing(), qPrintable(QString::number(f.Txt->height())));
        // QRect::bottom() is the last row inside the rectangle: a label at y 10 with height 40
        // ends at 49, so a button holder starting at 50 passes.
        QVERIFY(f.Txt->geometry().bottom() < f.BtnHolder->y());
        QVERIFY(f.BtnHolder->geometry().bottom() < f.height());
        // Right to left: each line ends at the label's right edge.
        const QImage img = f.Txt->grab().toImage();
        // Both edges start outside the image, so the first dark pixel replaces both. An image
        // without ink leaves `rightmost` at -1, which the check after the loops catches.
        int leftmost = img.width(), rightmost = -1;
        // A pixel counts as ink when its grey value is below 128, which relies on dark text on a
        // light ground.
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                if (qGray(img.pixel(x, y)) < 128) {
                    leftmost = qMin(leftmost, x);
                    rightmost = qMax(rightmost, x);
                }
        QVERIFY(rightmost >= 0);
        if (rtl)
            QVERIFY2(rightmost > img.width() - 20, qPrintable(QString("ink ends at %1 of %2").arg(rightmost).arg(img.width())));
        else
            QVERIFY2(leftmost < 20, qPrintable(QString("ink starts at %1").arg(leftmost)));
        // A taller text makes a taller box.
        TMsgDlgForm one(QStringLiteral("x"), mtInformation, {mbClose}, {}, rtl);
        // Everything but the label has the same height in both boxes, so three lines differ from
        // one by exactly two line spacings, and one line by none.
        QCOMPARE(f.height() - one.height(), (lines - 1) * fm.lineSpacing());
    }

    // Blanks that end a line show nothing: the box looks as without them (a right-to-left
    // label would shift the line by them and cut its first letter), and its copy keeps the
    // text as given.
    void blanksEndingALineShowNothing()
    {
        const QString a = QStringLiteral("توجه نماييد :");
        const QString b = QStringLiteral("براي عمل نمودن کليد هاي ميانبر قرارداده شده بر روي نرم افزار");
        TMsgDlgForm plain(a + "\r\n" + b, mtInformation, {mbClose}, {}, true);
        // One blank ends the first line and two end the second, so both a line before a break and
        // the last line are covered.
        TMsgDlgForm blanks(a + " \r\n" + b + "  ", mtInformation, {mbClose}, {}, true);
        plain.show();
        blanks.show();
        QCOMPARE(blanks.size(), plain.size());
        // The images are compared pixel by pixel, so a shift of the text by even one pixel fails.
        QCOMPARE(blanks.Txt->grab().toImage(), plain.Txt->grab().toImage());
        // The copy comes from the text as given, with its blanks and CR LF, and not from the
        // label, whose text is tidied for display.
        QVERIFY(blanks.CopyText().contains(a + " \r\n" + b + "  "));
    }

    // The box belongs to the window that asked, so that window stays above the main one.
    void theAskingWindowOwnsTheBox()
    {
        QWidget main;
        ui::SetMainWindow(&main);
        main.show();
        // `asking` is declared after its parent, so it is destroyed first and leaves the parent's
        // child list. In the other order the parent would try to delete an object on the stack.
        QDialog asking(&main);
        qxtest::DialogScript script;
        QWidget* owner = nullptr;
        script.Do([&](QDialog& d) { owner = d.parentWidget(); }).Answer(mrClose);
        // The timer fires only once asking.exec() runs its event loop, so ShowMsg is called while
        // `asking` is the open modal window. The reject() afterwards ends that exec().
        QTimer::singleShot(0, &asking, [&] {
            ShowMsg(QStringLiteral("پیام"));
            asking.reject();
        });
        asking.exec();
        QCOMPARE(owner, &asking);
        // `main` lives on the stack, so its registration is cleared before it goes out of scope.
        ui::SetMainWindow(nullptr);
    }

    void ctrlCCopiesTheDialog()
    {
        qxtest::DialogScript script;
        // Ctrl+C leaves the box open, so a separate Answer has to close it.
        script.Key(Qt::Key_C, Qt::ControlModifier).Answer(mrYes);
        AskMsg(QStringLiteral("Save now"), mtConfirmation, {mbYes, mbNo});
        const QString d = QString(27, u'-') + QStringLiteral("\r\n");
        // Four rules of 27 dashes frame the title, the message and the buttons. Captions lose
        // their ampersand, and three blanks follow each one, the last included.
        QCOMPARE(QApplication::clipboard()->text(),
                 d + QStringLiteral(" .:[  Confirm  ]:.\r\n") + d + QStringLiteral("Save now\r\n") + d
                     + QStringLiteral("Yes   No   \r\n") + d);
    }

    void inputText()
    {
        qxtest::DialogScript script;
        // The marker text shows that a cancelled prompt leaves the caller's variable alone.
        QString out = QStringLiteral("untouched");
        script.Reject();
        QVERIFY(!InputQueryText(QApplication::font(), QStringLiteral("ورود نام"), QStringLiteral("نام"), QStringLiteral("x"), out));
        QCOMPARE(out, QStringLiteral("untouched"));
        // "قبول" is the right-hand button of the right-to-left dialog, "بازگشت" beside it.
        int okX = -1, cancelX = -1, width = 0;
        // This step measures the buttons while the dialog is laid out and then closes it itself,
        // so no Answer or Reject follows.
        script.Do([&](QDialog& d) {
            width = d.width();
            // The conditional picks which variable is assigned: the accept button's centre goes to
            // `okX`, and the centre of any other button to `cancelX`.
            for (auto* b : d.findChildren<QPushButton*>())
                (b->text() == QStringLiteral("قبول") ? okX : cancelX) = b->x() + b->width() / 2;
            d.reject();
        });
        InputQueryText(QApplication::font(), QStringLiteral("ورود نام"), QStringLiteral("نام"), QStringLiteral("x"), out);
        QVERIFY2(okX > width / 2 && cancelX < okX, qPrintable(QStringLiteral("%1 %2 %3").arg(okX).arg(cancelX).arg(width)));
        script.Input(QStringLiteral("گروه یک"));
        QVERIFY(InputQueryText(QApplication::font(), QStringLiteral("ورود نام"), QStringLiteral("نام"), QStringLiteral("x"), out));
        QCOMPARE(out, QStringLiteral("گروه یک"));
        // An input dialog shows its caption as given, without the frame that message boxes put
        // around theirs.
        QCOMPARE(script.ShownDialogs().last().title, QStringLiteral("ورود نام"));
    }

    void inputRanges_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("value");  // what is read, when ok
        // The test passes 10 as the minimum and 0 as the maximum. For an amount, a maximum of 0
        // means no upper limit, so 5,000,000 is accepted; the float prompt takes its 0 literally
        // and refuses 5.
        QTest::newRow("amount, no upper bound") << "amount" << "5,000,000" << true << "5000000";
        QTest::newRow("amount below minimum") << "amount" << "5" << false << "";
        // Persian digits, the Arabic thousands and decimal signs and the trailing currency word
        // are all understood, which leaves 5000.5.
        QTest::newRow("amount in persian digits and signs") << "amount" << "۵٬۰۰۰٫۵ريال" << true << "5000.5";
        // One stray letter refuses the whole entry; the 50 before it is not taken.
        QTest::newRow("amount it cannot read") << "amount" << "۵۰x" << false << "";
        // Even without an upper limit, an amount too large for Currency is refused.
        QTest::newRow("amount beyond the range") << "amount" << "99999999999999999999" << false << "";
        QTest::newRow("float, maximum 0 is a bound") << "float" << "5" << false << "";
        QTest::newRow("float at 0") << "float" << "0" << true << "0";
        QTest::newRow("float in persian digits") << "float" << "-۲٫۵" << true << "-2.5";
        QTest::newRow("float it cannot read") << "float" << "-" << false << "";
        QTest::newRow("int in range") << "int" << "7" << true << "7";
        QTest::newRow("int above") << "int" << "11" << false << "";
        QTest::newRow("int in persian digits") << "int" << "۷" << true << "7";
    }
    void inputRanges()
    {
        QFETCH(QString, kind);
        QFETCH(QString, typed);
        QFETCH(bool, ok);
        QFETCH(QString, value);
        qxtest::DialogScript script;
        // A refused entry opens a second box with the range message, which needs an Answer of its
        // own. The prompt does not come back after it.
        script.Input(typed);
        if (!ok)
            script.Answer(mrClose);
        const QFont f = QApplication::font();
        bool got = false;
        if (kind == u"amount") {
            Currency out;
            got = InputQueryAmount(f, QStringLiteral("مبلغ"), QStringLiteral("مبلغ"), Currency(0), Currency(10), Currency(0), out);
            // A refusal sets the result to -1, where a cancelled text prompt leaves its result as
            // it was.
            QCOMPARE(out, ok ? Currency::FromString(value) : Currency(-1));
        } else if (kind == u"float") {
            double out = 0;
            got = InputQueryFloat(f, QStringLiteral("عدد"), QStringLiteral("عدد"), 0, 2, -10, 0, out);
            QCOMPARE(out, ok ? value.toDouble() : -1.0);
        } else {
            int out = 0;
            got = InputQueryInt(f, QStringLiteral("عدد"), QStringLiteral("عدد"), 1, 1, 10, out);
            QCOMPARE(out, ok ? value.toInt() : -1);
        }
        QCOMPARE(got, ok);
        // Text that cannot be read and a value out of range get the same message.
        if (!ok)
            QCOMPARE(script.LastText(), kInputRangeMessage);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The amount and integer prompts: Enter in the editor does not accept; the button does.
    void enterDoesNotValidateAmountsAndIntegers_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("amount") << "amount";
        QTest::newRow("int") << "int";
    }
    void enterDoesNotValidateAmountsAndIntegers()
    {
        QFETCH(QString, kind);
        qxtest::DialogScript script;
        bool openAfterEnter = false;
        // The visibility step runs after Enter and before Reject, so it tells whether Enter closed
        // the dialog.
        script.Key(Qt::Key_Return).Do([&](QDialog& d) { openAfterEnter = d.isVisible(); }).Reject();
        const QFont f = QApplication::font();
        // Starting from true means that only the prompt's own return value can make the later
        // check pass. The start values, 50 and 5, are within their limits, so a range refusal
        // cannot be what keeps the dialog open.
        bool got = true;
        if (kind == u"amount") {
            Currency out;
            got = InputQueryAmount(f, QStringLiteral("مبلغ"), QStringLiteral("مبلغ"), Currency(50), Currency(0), Currency(0), out);
        } else {
            int out = 0;
            got = InputQueryInt(f, QStringLiteral("عدد"), QStringLiteral("عدد"), 5, 1, 10, out);
        }
        QVERIFY(openAfterEnter);
        QVERIFY(!got);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void inputCheck()
    {
        qxtest::DialogScript script;
        // Starts as the opposite of what the script ticks, so the check sees a real change.
        bool out = false;
        script.Check(true);
        QVERIFY(InputQueryCheck(QApplication::font(), QStringLiteral("c"), QStringLiteral("p"), QStringLiteral("همه"), out));
        QVERIFY(out);
    }

    void inputDate_data()
    {
        QTest::addColumn<QString>("typed");   // empty: confirm the start value
        QTest::addColumn<QString>("out");
        QTest::addColumn<bool>("ok");
        QTest::newRow("today as it starts") << "" << "1403/01/01" << true;
        QTest::newRow("another day") << "1402/12/29" << "1402/12/29" << true;
        QTest::newRow("month 13") << "1402/13/01" << "" << false;
        // The last month has 30 days only in a leap year. 1402 is a common year and ends on 12/29,
        // the date the accepted row above uses.
        QTest::newRow("leap day of a common year") << "1402/12/30" << "" << false;
        // A day of one digit is refused as incomplete and is not read as 02.
        QTest::newRow("day left unfilled") << "1402/05/2" << "" << false;
    }
    void inputDate()
    {
        QFETCH(QString, typed);
        QFETCH(QString, out);
        QFETCH(bool, ok);
        // 20 March 2024 is 1403/01/01 in the solar calendar, so the prompt's start value is known
        // whatever day the test runs.
        sys::Clock::SetFixed(QDateTime(QDate(2024, 3, 20), QTime(9, 30)));
        qxtest::DialogScript script;
        QString startText;
        // Starts as the direction that must not be found, so the check passes only if the step has
        // read the editor.
        Qt::LayoutDirection dir = Qt::RightToLeft;
        script.Do([&](QDialog& d) {
            auto* e = d.findChild<QLineEdit*>();
            startText = e->displayText();
            dir = e->layoutDirection();
        });
        // An empty row types nothing and confirms the date the prompt started with.
        if (typed.isEmpty())
            script.Accept();
        else
            script.Input(typed);
        if (!ok)
            script.Answer(mrClose);
        QString got = QStringLiteral("untouched");
        QCOMPARE(InputQueryDate(QApplication::font(), QStringLiteral("تاريخ"), QStringLiteral("تاريخ را وارد کنيد"), got), ok);
        // The real clock is restored ahead of the checks below, because a failing QCOMPARE leaves
        // the function at once.
        sys::Clock::SetReal();
        QCOMPARE(startText, QStringLiteral("1403/01/01"));
        QCOMPARE(dir, Qt::LeftToRight);
        // A refused date gives an empty string, while a cancelled prompt leaves the caller's text
        // alone.
        QCOMPARE(got, out);
        // The prompt itself counts as one shown text, and the refusal message makes it two.
        QCOMPARE(script.Texts().size(), ok ? 1 : 2);
        if (!ok)
            QCOMPARE(script.LastText(), kInputDateMessage);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void inputDateCancelled()
    {
        qxtest::DialogScript script;
        script.Reject();
        QString got = QStringLiteral("untouched");
        QVERIFY(!InputQueryDate(QApplication::font(), QStringLiteral("c"), QStringLiteral("p"), got));
        QCOMPARE(got, QStringLiteral("untouched"));
    }
};

// The Q_OBJECT class is defined in a .cpp file, so its moc output has to be included here, after
// the class.
QX_TEST_CLASS(TstMessages)
#include "tst_messages.moc"
