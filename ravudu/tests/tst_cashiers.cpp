// The cashiers of the sale stations and the retail program's users and groups, against the
// real server and driven by clicks and keys: the stored user name and password, the
// dialog's checks in order, every outcome of create, edit and delete with its retry, the
// accounts made and dropped with a person, the retail groups' strings, the first retail
// user kept, the app access, and what the server refuses to a user without the rights.

#include "core/UAccess.h"
#include "core/UDM2.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScramble.h"
#include "core/UServerIni.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "ravudu/UMarket.h"
#include "ravudu/UPos_NE.h"
#include "ravudu/URavuduGroup.h"
#include "ravudu/URavuduGroup_NE.h"
#include "shell/UActionDispatch.h"
#include "shell/UMainActions.h"
#include "shell/UUsers.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QAbstractItemModel>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QStackedWidget>
#include <QTabBar>
#include <QTabWidget>
#include <QApplication>
#include <QKeyEvent>
#include <QStyle>
#include <QTest>

namespace {

// Works the sale-station cashier screens and the retail user and group screens as an operator
// would, then compares the messages shown and the rows stored. Qt Test runs the private slots in
// the order they are declared, and they share one company database, so the order matters:
// createCashier makes the two groups and the cashier named "ali", createRefused leaves the retail
// user "kala", and later slots build on them. Dialogs are modal, so a DialogScript is filled with
// answers before the click or key that opens them, and its texts are compared once that call
// returns. KeySetting and StandIn change the INI or a server procedure for one scope and undo it
// in their destructors.
const QString kCreated = QStringLiteral("ثبت صندوقدار با موفقيت انجام شد");
const QString kUserCreated = QStringLiteral("ثبت کاربر با موفقيت انجام شد");
const QString kChanged = QStringLiteral("اصلاح با موفقيت انجام شد");
const QString kGone = QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد");
// Besides being an expected text, this marks the taken-name rows in createRefused, which compares
// the row's message with it to decide whether the dialog must come back.
const QString kNameTaken = QStringLiteral("اين نام کاربري قبلا استفاده شده است .امكان ثبت وجود ندارد");
// Not the create text with one word changed: the kaf letters differ in code point as well. The
// texts are compared exactly, so evening out the letters of any of these constants makes a
// comparison fail.
const QString kNameTakenOnEdit = QStringLiteral("اين نام كاربري قبلا استفاده شده است . امكان اصلاح وجود ندارد");
const QString kMismatch = QStringLiteral("رمز ورود و تکرار آن يکسان نيست . لطفا مجددا وارد كنيد");
const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف هستيد ؟");
const QString kDeleted = QStringLiteral("عمل حذف با موفقيت انجام شد");
// A key whose first scrambled byte of "ali" is 0 ('a' is 0x61).
const TScrambleKey kZeroKey{0x6100, 40503, 19237};

// When the click opens a modal dialog, this returns only after that dialog has closed, so the
// script that answers it has to be filled beforehand.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }

// Types the text into the box key by key, each key carrying its character (Persian too).
void type(QWidget* box, const QString& text)
{
    // Sending key events instead of calling setText lets a box that filters typing see one
    // character at a time. The key code is left unknown and the character travels in the event's
    // text, which is how letters outside Latin get through.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        // sendEvent delivers at once and takes no ownership, so both events can live on the stack.
        QApplication::sendEvent(box, &press);
        QApplication::sendEvent(box, &release);
    }
}

// Gives the SQLSTATE of the db::Error thrown by the call, or an empty string when it finishes. A
// refusal test therefore compares with an exact state, and a call that wrongly succeeds fails it
// too. Other exception types pass through.
template <class F>
QString raised(F&& f)
{
    try {
        f();
    } catch (const db::Error& e) {
        return e.SqlState();
    }
    return {};
}

// The dialog's boxes filled as typed; the group chosen by its row of the list.
void fillPerson(TFPos_NE& g, const QString& famil, const QString& name, const QString& user, const QString& pass,
                int group = 0)
{
    // setText replaces what a box held, so this also serves on an edit dialog that opens already
    // filled, and it bypasses the key filter that type() exercises.
    g.E_ChrFamil->setText(famil);
    g.E_ChrName->setText(name);
    g.E_ChrUser->setText(user);
    g.E_ChrPass->setText(pass);
    // The repeat box gets the same text, so the mismatch check does not stop the dialog before the
    // outcome under test.
    g.E_ChrRPas->setText(pass);
    // This is a row of the list, not a group id: 0 takes the first group offered. A test that
    // needs a particular group uses SetKeyValue instead.
    g.L_Level->setCurrentIndex(group);
}

// The scripts receive a plain QDialog. Cashiers, retail users and groups are all reached through
// this one type, and the cast also accepts the retail group dialog, TFRavuduGroup_NE.
TFPos_NE& pos(QDialog& d)
{
    auto* p = qobject_cast<TFPos_NE*>(&d);
    Q_ASSERT(p);
    return *p;
}

// Every text a grid shows.
QStringList shownTexts(grid::GridView* g)
{
    // Reads the display text from the model, not from the painted cells, so a row scrolled out of
    // view counts as well. createCashier needs this to show that no cell holds the user name.
    QStringList out;
    QAbstractItemModel* m = g->model();
    for (int r = 0; r < m->rowCount(); ++r)
        for (int c = 0; c < m->columnCount(); ++c)
            out << m->index(r, c).data().toString();
    return out;
}

// The cashiers' key of the server INI for a while.
class KeySetting {
public:
    // While this object lives, the program scrambles cashier names with the given start key.
    // Stored names made in that scope can be read back only with the same key.
    explicit KeySetting(qint64 start)
    {
        // Noted before the write, because the write itself creates the file when there is none.
        existed_ = QFile::exists(ServerIniPath());
        // The temporary QSettings is destroyed at the end of the statement, which writes the value
        // to disk before the program reads it.
        QSettings(ServerIniPath(), QSettings::IniFormat).setValue(QStringLiteral("Security/CashierKeyStart"), QString::number(start));
    }
    // Takes the key out again, and deletes the file only when the constructor's write had created
    // it.
    ~KeySetting()
    {
        QSettings(ServerIniPath(), QSettings::IniFormat).remove(QStringLiteral("Security/CashierKeyStart"));
        if (!existed_)
            QFile::remove(ServerIniPath());
    }

private:
    // Whether the INI file was there before this object wrote to it; decides whether the
    // destructor deletes it.
    bool existed_ = false;
};

// A procedure of the company database answering `status` for a while: the real one is
// kept under another name and comes back when this goes.
class StandIn {
public:
    // The parameter list has to match the real procedure's, or the program's call finds no
    // function. The statements name the function without arguments, which PostgreSQL accepts only
    // while the name is not overloaded.
    StandIn(qxtest::CompanyWorld& w, const QString& name, const QString& params, int status) : w_(w), name_(name)
    {
        // The renamed function keeps its own grants and the new one starts without them, hence the
        // GRANT. The first arg call fills the name and the parameters together, the second fills
        // the status: for New_Cashier and -77 the body becomes SELECT -77, and the real procedure
        // waits as New_Cashier_kept.
        w_.year(QStringLiteral("ALTER FUNCTION dbo.%1 RENAME TO %1_kept; "
                               "CREATE FUNCTION dbo.%1(%2) RETURNS integer LANGUAGE sql AS 'SELECT %3'; "
                               "GRANT EXECUTE ON FUNCTION dbo.%1 TO PUBLIC")
                    .arg(name_, params)
                    .arg(status));
    }
    ~StandIn() { w_.year(QStringLiteral("DROP FUNCTION dbo.%1; ALTER FUNCTION dbo.%1_kept RENAME TO %1").arg(name_)); }

private:
    qxtest::CompanyWorld& w_;
    QString name_;
};

}  // namespace

// The members below carry state from one slot to the next. Running one slot alone leaves out what
// the earlier ones stored, such as the groups, the cashier "ali" and the retail users 100001 and
// 100002.
class TstCashiers : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Owns the data module; the global FDM2 points to the same object from initTestCase until
    // cleanupTestCase.
    std::unique_ptr<TFDM2> dm2;
    // A QPointer turns null when the screen is destroyed by whatever means, so deleting it again
    // in openMarket or cleanupTestCase is harmless.
    QPointer<TFMarket> f;
    QPointer<TFRavuduGroup> r;
    // Ids of the cashiers' group and the retail group, both set in createCashier. They are 0
    // before that, so no earlier slot can use them.
    int pGroup = 0, rGroup = 0;

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // A NULL or a value that is no number comes back as 0, the same as a real count of zero.
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    // The columns argument is pasted in as SQL, so it may be an expression or a subquery as well
    // as a column name. One value is read back, so the tests give each person a family name of his
    // own.
    QString person(const QString& famil, const QString& columns)
    {
        return text(QStringLiteral("SELECT %1 FROM dbo.Cashier WHERE Chr_Famil = '%2'").arg(columns, famil));
    }
    // Whether the person's stored hash accepts the password, by the server's comparison.
    bool verifies(const QString& famil, const QString& password)
    {
        // crypt with the stored hash as its salt repeats the hashing with the same settings, so
        // the result equals the stored hash exactly when the password is right. A person who does
        // not exist gives no value, which reads as false.
        return w->yearValue(QStringLiteral("SELECT public.crypt('%1', Chr_Pass) = Chr_Pass FROM dbo.Cashier WHERE Chr_Famil = '%2'")
                                .arg(password, famil))
            .toBool();
    }
    // Starts from a new screen, so the list is loaded after whatever the test has just written to
    // the database.
    void openMarket()
    {
        delete f;
        f = new TFMarket;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
        QListWidget* bar = f->SideBar;
        // An item view receives its mouse events on the viewport, and visualItemRect is in
        // viewport coordinates, so the click has to go there and not to the list widget itself.
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->item(TFMarket::EntCashiers)).center());
        QCOMPARE(f->Pages->currentWidget(), f->CashierPage);
    }
    // The retail users' screen on one of its pages, as the main window's action opens it.
    void openRetail(QWidget* TFRavuduGroup::*page)
    {
        // The earlier screen goes first, so the new one reads the rights and rows of the present
        // moment; actionsAndRights depends on that after logging in again.
        closeRetail();
        r = new TFRavuduGroup;
        // The page comes as a pointer to member, because the screen that holds it exists only from
        // the line above. It is chosen before show, so the screen appears on it.
        r->PageControl->setCurrentWidget(r->*page);
        r->show();
        QVERIFY(QTest::qWaitForWindowExposed(r));
    }
    // Can be called when no screen is open. close() lets the screen run its own closing first;
    // should that already destroy it, the QPointer is null and the delete does nothing.
    void closeRetail()
    {
        if (r)
            r->close();
        delete r;
    }
    // A person made through New_Cashier as the server takes it.
    int newPerson(const QString& kind, const QString& famil, const QString& user, int group)
    {
        // Goes past the dialog straight to the procedure and returns its status, 1 meaning the
        // person was made. The name is scrambled here as the dialog would do it, so the screens
        // can show it in clear. The arguments are filled by number: the kind, first in the
        // parameter list here, is the last one in the SQL.
        return number(QStringLiteral("SELECT dbo.New_Cashier('ن', '%1', '%2', 'pw', %3, true, 0, '%4')")
                          .arg(famil, StoredCashierName(user), QString::number(group), kind));
    }

private slots:
    // The world must come first, since the login, the rows and the data module all work on its
    // database.
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("cashiers"));
        // The rights under which the screens allow create, edit and delete. actionsAndRights
        // replaces them for a while and sets this same list again.
        w->LoggedIn(QStringLiteral("5000"), {"FP_Cash", "FP_Cashier", "FP_Group", "FRavuduGroup", "FRavuduUser"});
        // A cashier's two accounts are made below these two headings, so the headings must be set
        // and allowed to have children. createRefused takes them away one at a time and puts the
        // same codes back.
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Cashier = '10030003', Acc_CashierSubAdd = '10030004' WHERE R_ID = 1;"
            "UPDATE dbo.Accounting_Code SET Can_Child = true WHERE Acc_Code IN ('10030003', '10030004')"));
        dm2 = std::make_unique<TFDM2>();
        // The global is set before DataModuleCreate runs, so code reached from there already finds
        // it.
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
        // Registers the retail screens unless that has been done already in this process.
        if (!IsFormRegistered(QStringLiteral("TFRavuduGroup")))
            RegisterRavuduGroupScreens();
    }
    void cleanupTestCase()
    {
        // Taken down in the reverse of the order of building: the screens, then the data module
        // they use, then the database. The global is cleared before its object is freed, so it
        // never points to freed memory.
        delete f;
        closeRetail();
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // The stored user name: trimmed, scrambled with the cashiers' key, hexadecimal; a name
    // whose scrambled form holds a 0 byte is kept all the same.
    void storedNames()
    {
        // The blanks are trimmed before scrambling: " ali " leaves 3 bytes, which is 6 hexadecimal
        // digits, and the way back gives "ali" without them.
        const QString stored = StoredCashierName(QStringLiteral(" ali "));
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2}){3}$")).match(stored).hasMatch());
        QCOMPARE(CashierNameFromStored(stored), QStringLiteral("ali"));
        // The same name under the key of the program's other user names gives another form, so the
        // two kinds of stored name cannot be compared with each other.
        QVERIFY(stored != StoredCashierName(QStringLiteral("ali"), UserNameScrambleKey()));
        const QString zero = StoredCashierName(QStringLiteral("ali"), kZeroKey);
        // The 0 byte is written as the digits 00. Text handling that stopped at a 0 byte would
        // lose the whole name here, as the byte comes first.
        QVERIFY(zero.startsWith(u"00"));
        QCOMPARE(CashierNameFromStored(zero, kZeroKey), QStringLiteral("ali"));
        {
            KeySetting key(0x6100);
            // The key follows the INI while the setting lives, and the check after the block shows
            // it going back. It is therefore looked up at each call and not remembered from the
            // first.
            QCOMPARE(CashierNameScrambleKey().StartKey, qint64(0x6100));
        }
        QVERIFY(CashierNameScrambleKey().StartKey != 0x6100);
    }

    // Without a retail group no user's dialog opens.
    void retailWithoutGroups()
    {
        // True only while this slot runs before createCashier, which adds the first retail group.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup WHERE ChrG_Kind = 'R'")), 0);
        openRetail(&TFRavuduGroup::TB_User);
        QCOMPARE(r->PageControl->currentWidget(), r->TB_User);
        qxtest::DialogScript script;
        // One answer for one message. If the user dialog opened as well, there would be a second
        // text and the comparison below would fail.
        script.Accept();
        click(r->UserPage->B_New);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("در ابتدا گروه کاري کاربران را تعريف نمائيد.")});
    }

    // Without a cashier group no dialog opens; then the dialog's checks in their order
    // (the two passwords emptied on a mismatch), and the cashier stored: the name in its
    // scrambled form, the password as the server's hash of it trimmed, his two accounts; the
    // list never shows the name.
    void createCashier()
    {
        // Removes the cashiers' groups the world may have brought along, so the refusal without a
        // group can be seen. It has to happen before a cashier belongs to one of them.
        w->year(QStringLiteral("DELETE FROM dbo.CashierGroup WHERE ChrG_Kind = 'P'"));
        openMarket();
        qxtest::DialogScript script;
        script.Accept();
        click(f->CashierPage->B_New);
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("در ابتدا گروه کاري صندوقداران را تعريف نمائيد.")});
        // RETURNING hands the new id back as the value of the statement, so insert and lookup are
        // one step.
        pGroup = number(QStringLiteral("INSERT INTO dbo.CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind) "
                                       "VALUES ('صندوقداران روز', '', '', 'P') RETURNING ChrG_Id"));
        // Made here although this slot works on cashiers only: createRefused needs it for the
        // retail user whose name is already taken.
        rGroup = number(QStringLiteral("INSERT INTO dbo.CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind) "
                                       "VALUES ('مديران', '', '', 'R') RETURNING ChrG_Id"));

        QStringList boxes;
        script.Clear();
        // The function runs while the dialog is open, and each OK in it opens a message box
        // answered by the next queued step. Eight Accepts follow: seven failed checks and the
        // final success message.
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = pos(d);
                  QCOMPARE(g.windowTitle(), QStringLiteral("تعريف صندوقدار فروشگاه"));
                  QCOMPARE(g.focusWidget(), g.E_ChrFamil);
                  // The style is asked for the mask character because that is what the box paints;
                  // both password boxes must show an asterisk.
                  for (QLineEdit* e : {g.E_ChrPass, g.E_ChrRPas})
                      QCOMPARE(e->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, e), int('*'));
                  // OK is pressed on the empty dialog and again after each box is filled. Every
                  // press must complain about the next box in line, which proves the order of the
                  // checks and not just that they exist.
                  click(g.B_Ok);
                  g.E_ChrFamil->setText(QStringLiteral("احمدي"));
                  click(g.B_Ok);
                  g.E_ChrName->setText(QStringLiteral("علي"));
                  click(g.B_Ok);
                  g.E_ChrUser->setText(QStringLiteral(" ali "));
                  click(g.B_Ok);
                  // The blanks around the password are there on purpose: the hash checks further
                  // down show that they were trimmed before it was stored.
                  g.E_ChrPass->setText(QStringLiteral(" the password "));
                  click(g.B_Ok);
                  g.E_ChrRPas->setText(QStringLiteral("other"));
                  click(g.B_Ok);
                  // Recorded straight after the mismatch, when both boxes must be empty and the
                  // focus back on the first of them.
                  boxes << g.E_ChrPass->text() << g.E_ChrRPas->text() << g.focusWidget()->objectName();
                  // Both have to be typed again, since the mismatch emptied them. The OK that
                  // follows then fails for the missing group alone.
                  g.E_ChrPass->setText(QStringLiteral(" the password "));
                  g.E_ChrRPas->setText(QStringLiteral(" the password "));
                  click(g.B_Ok);
                  g.L_Level->setCurrentIndex(0);
                  // Space on the focused check box ticks it; the t for Chr_IsActive in the stored
                  // row below comes from this key.
                  QTest::keyClick(g.CHR_Active, Qt::Key_Space);
                  qxtest::SaveScreenshot(g, QStringLiteral("cashier-dialog"));
                  QTest::keyClick(g.CHR_Active, Qt::Key_Return);  // Enter on the last box confirms
              })
            .Accept().Accept().Accept().Accept().Accept().Accept().Accept().Accept();
        click(f->CashierPage->B_New);
        // A dialog the script had no step for is recorded as unexpected, so an empty list means
        // that nothing more was shown than was queued.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QStringList texts = script.Texts();
        texts.removeFirst();  // the dialog
        QCOMPARE(texts, (QStringList{QStringLiteral(" لطفا نام خانوادگي صندوق دار را وارد كنيد "),
                                     QStringLiteral(" لطفا نام  صندوق دار را وارد كنيد "),
                                     QStringLiteral(" لطفا نام كاربري صندوقدار را وارد كنيد "),
                                     QStringLiteral(" لطفا  رمز ورود صندوقدار  را وارد كنيد "),
                                     QStringLiteral(" لطفا تکرار رمز ورود را وارد كنيد "), kMismatch,
                                     QStringLiteral(" لطفا سطح دسترسي  صندوقدار را وارد كنيد "), kCreated}));
        QCOMPARE(boxes, (QStringList{QString(), QString(), QStringLiteral("E_ChrPass")}));

        const QString stored = person(QStringLiteral("احمدي"), QStringLiteral("Chr_Username"));
        QVERIFY(QRegularExpression(QStringLiteral("^([0-9A-F]{2})+$")).match(stored).hasMatch());
        QCOMPARE(CashierNameFromStored(stored), QStringLiteral("ali"));
        // Accepted without the blanks and refused with a trailing one: the text hashed was exactly
        // "the password".
        QVERIFY(verifies(QStringLiteral("احمدي"), QStringLiteral("the password")));
        QVERIFY(!verifies(QStringLiteral("احمدي"), QStringLiteral("the password ")));
        // Joined into one string so that a single comparison covers the code, the kind, the active
        // flag and the group. concat_ws writes a true boolean as t.
        QCOMPARE(person(QStringLiteral("احمدي"), QStringLiteral("concat_ws('|', Chr_Code, Chr_Kind, Chr_IsActive, Chr_GroupId = %1)")
                                                     .arg(pGroup)),
                 QStringLiteral("1|P|t|t"));
        // One account lies below each heading, and only the one below 10030003 is the code kept in
        // the person's own row. The cast to text spells booleans out, hence true and false here
        // against the t above.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(a.P_Code || ':' || (a.Acc_Code = c.Chr_AccCode)::text, ',' ORDER BY a.P_Code) "
                                     "FROM dbo.Cashier_Acc a JOIN dbo.Cashier c ON c.Chr_Code = a.Chr_Code WHERE c.Chr_Famil = 'احمدي'")),
                 QStringLiteral("10030003:true,10030004:false"));
        const QStringList shown = shownTexts(f->CashierPage->Grid);
        QVERIFY(shown.contains(QStringLiteral("***")));
        // Neither the clear name nor its hexadecimal form may appear in a cell, because the stored
        // form can be turned back into the name.
        for (const QString& t : shown)
            QVERIFY2(!t.contains(u"ali") && !t.contains(stored), qPrintable(t));
        qxtest::SaveScreenshot(*f, QStringLiteral("cashier-list"));

        // With the INI's key giving a name whose scrambled form begins with a 0 byte: stored
        // through the dialog, and shown in clear again by the edit dialog.
        {
            // Only the start key goes into the INI. The comparison with kZeroKey further down
            // holds because its other two numbers are the ones the program uses along with that
            // start key.
            KeySetting key(kZeroKey.StartKey);
            script.Clear();
            script.Do([&](QDialog& d) {
                      // Also "ali" in clear, yet not refused as taken: under this key the stored
                      // form differs from the first cashier's, and the stored form is what the
                      // server is given.
                      fillPerson(pos(d), QStringLiteral("صفري"), QStringLiteral("صفر"), QStringLiteral("ali"), QStringLiteral("pw"));
                      click(pos(d).B_Ok);
                  })
                .Accept();
            click(f->CashierPage->B_New);
            QCOMPARE(script.LastText(), kCreated);
            const QString zero = person(QStringLiteral("صفري"), QStringLiteral("Chr_Username"));
            QVERIFY2(zero.startsWith(u"00"), qPrintable(zero));
            QCOMPARE(zero, StoredCashierName(QStringLiteral("ali"), kZeroKey));
            // Edit and delete work on the current row of the list, so the cursor is put on the
            // person first.
            QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("صفري")));
            QString again;
            script.Clear();
            // The edit dialog has to open while the key setting is still alive, since the name is
            // turned back with the key in force at that moment. Cancel leaves the row as it is.
            script.Do([&](QDialog& d) {
                again = pos(d).E_ChrUser->text();
                click(pos(d).B_Cancel);
            });
            click(f->CashierPage->B_Edit);
            QCOMPARE(again, QStringLiteral("ali"));
        }
    }

    // Each refusal of a create with its message; only a name already a person's (of either
    // kind) shows the dialog again with what was typed, any other refusal ends the create.
    void createRefused_data()
    {
        // Columns: the SQL that creates the obstacle, the SQL that removes it, and the message
        // expected. The number in a row's name is the status it is meant to provoke.
        QTest::addColumn<QString>("setup");
        QTest::addColumn<QString>("undo");
        QTest::addColumn<QString>("message");
        // Needs no setup, because "ali" already belongs to the cashier stored by createCashier.
        QTest::newRow("-4 a cashier's name") << QString() << QString() << kNameTaken;
        // createRefused fills the two placeholders with the stored name and the retail group.
        // There is no undo on purpose: this person stays as 100001, the first retail user, and
        // editCashier, retailUsers and appAccess rely on him.
        QTest::newRow("-4 a retail user's name")
            << QStringLiteral("SELECT dbo.New_Cashier('ن', 'خرده', '%1', 'pw', %2, true, 0, 'R')") << QString() << kNameTaken;
        // The undo puts back the heading that initTestCase had set, so the next row starts with
        // both headings in place.
        QTest::newRow("-3 no cashiers' heading") << QStringLiteral("UPDATE dbo.AutoCode SET Acc_Cashier = NULL")
                                                 << QStringLiteral("UPDATE dbo.AutoCode SET Acc_Cashier = '10030003'")
                                                 << QStringLiteral("براي تعريف صندوقدار ابتدا بايد سرفصل صندوق فروشگاهي را تعيين کنيد");
        QTest::newRow("-5 no surpluses heading") << QStringLiteral("UPDATE dbo.AutoCode SET Acc_CashierSubAdd = NULL")
                                                 << QStringLiteral("UPDATE dbo.AutoCode SET Acc_CashierSubAdd = '10030004'")
                                                 << QStringLiteral("ابتدا بايد سرفصل کسورات و اضافات صندوقداران را انتخاب نمائيد.");
        // The voucher line is on the heading itself, 10030004, and not on an account below it, so
        // no accounts may be made under it any more.
        QTest::newRow("-8 a heading with postings")
            << QStringLiteral("INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (9101, 9101, localtimestamp, false);"
                              "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (9101, '10030004', false, 5, 0)")
            << QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 9101; DELETE FROM dbo.HeadS WHERE A_Num = 9101")
            << QStringLiteral("با کد والدي که براي ايجاد صندوقداران استفاده مي شود کارشده است");
        // An account that cannot be made: nothing of the person is kept.
        QTest::newRow("-10 an account not made")
            << QStringLiteral("ALTER FUNCTION dbo._DetailAccount RENAME TO _DetailAccount_kept; "
                              "CREATE FUNCTION dbo._DetailAccount(Heading text, OwnerKind text, OwnerCode text, OwnerName text, "
                              "CreateMissing boolean DEFAULT false) RETURNS text LANGUAGE sql AS 'SELECT NULL::text'")
            << QStringLiteral("DROP FUNCTION dbo._DetailAccount; ALTER FUNCTION dbo._DetailAccount_kept RENAME TO _DetailAccount")
            << QStringLiteral("خطا در هنگام ايجاد کد حسابداري");
    }
    void createRefused()
    {
        QFETCH(QString, setup);
        QFETCH(QString, undo);
        QFETCH(QString, message);
        // Decides three things below: which user name is typed, whether a third script step is
        // queued, and how many texts must appear.
        const bool taken = message == kNameTaken;
        QString user = QStringLiteral("ali");
        if (setup.contains(u"New_Cashier")) {
            user = QStringLiteral("kala");
            // The stored name is hexadecimal and holds no percent sign, so filling it first cannot
            // disturb the second placeholder.
            setup = setup.arg(StoredCashierName(user)).arg(rGroup);
        }
        if (!setup.isEmpty())
            w->year(setup);
        openMarket();
        // Counted after the setup, which in one row adds a retail user itself; what follows must
        // add nobody.
        const int before = number(QStringLiteral("SELECT count(*) FROM dbo.Cashier"));
        QStringList again;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
            // The other rows use a free name, so they are refused for the obstacle they set up and
            // not for the name.
            fillPerson(pos(d), QStringLiteral("رضايي"), QStringLiteral("رضا"), taken ? user : QStringLiteral("reza"),
                       QStringLiteral("pw"));
            click(pos(d).B_Ok);
        });
        // A taken name shows the dialog again with what was typed.
        script.Accept();
        // Queued for a taken name alone. In the other rows a dialog that came back would have no
        // step and would show up in Unexpected.
        if (taken)
            script.Do([&](QDialog& d) {
                again << pos(d).E_ChrFamil->text() << pos(d).E_ChrUser->text() << pos(d).E_ChrPass->text();
                click(pos(d).B_Cancel);
            });
        click(f->CashierPage->B_New);
        // Undone before the checks, because a failed check leaves the function at once and the
        // obstacle would stay for the rows after it.
        if (!undo.isEmpty())
            w->year(undo);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // Three texts for a taken name, namely the dialog, the message and the dialog again; two
        // where the refusal ends the create.
        QCOMPARE(script.Texts().size(), taken ? 3 : 2);
        QCOMPARE(script.Texts().at(1), message);
        if (taken)
            QCOMPARE(again, (QStringList{QStringLiteral("رضايي"), user, QStringLiteral("pw")}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cashier")), before);
        // Each person, cashier or retail user, has exactly two accounts. Comparing the totals also
        // catches an account left behind by a create that failed half-way.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cashier_Acc")),
                 2 * number(QStringLiteral("SELECT count(*) FROM dbo.Cashier")));
    }

    // Edit: the name shown in clear, both passwords empty and required (changing the group
    // alone sets the password anew, trimmed as on create); another person's name refused
    // with the dialog again; a cashier deleted meanwhile told.
    void editCashier()
    {
        // A second cashiers' group to move the cashier to. It stays in the database, so later
        // dialogs offer two groups.
        const int second = number(QStringLiteral("INSERT INTO dbo.CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind) "
                                                 "VALUES ('صندوقداران شب', '', '', 'P') RETURNING ChrG_Id"));
        const QString oldHash = person(QStringLiteral("احمدي"), QStringLiteral("Chr_Pass"));
        openMarket();
        QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("احمدي")));
        QStringList shown;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = pos(d);
                  shown << g.windowTitle() << g.E_ChrUser->text() << g.E_ChrPass->text() << g.E_ChrRPas->text();
                  // Chosen by the group's id, so the test does not depend on how the list is
                  // sorted.
                  g.L_Level->SetKeyValue(second);
                  click(g.B_Ok);  // the password is required
                  g.E_ChrPass->setText(QStringLiteral("  new one "));
                  g.E_ChrRPas->setText(QStringLiteral("  new one "));
                  click(g.B_Ok);
              })
            .Accept().Accept();
        // F4 on the grid starts the edit, as the edit button does in the steps after this one.
        QTest::keyClick(f->CashierPage->Grid, Qt::Key_F4);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(shown, (QStringList{QStringLiteral("اصلاح صندوقدار فروشگاه"), QStringLiteral("ali"), QString(), QString()}));
        // mid(1) drops the first text, which is the dialog's own; what remains are the messages in
        // the order they came.
        QCOMPARE(script.Texts().mid(1), (QStringList{QStringLiteral(" لطفا  رمز ورود صندوقدار  را وارد كنيد "), kChanged}));
        QCOMPARE(person(QStringLiteral("احمدي"), QStringLiteral("Chr_GroupId")).toInt(), second);
        // The hash must change even though the aim was only to change the group, since no edit is
        // stored without a password.
        QVERIFY(person(QStringLiteral("احمدي"), QStringLiteral("Chr_Pass")) != oldHash);
        QVERIFY(verifies(QStringLiteral("احمدي"), QStringLiteral("new one")));
        QCOMPARE(CashierNameFromStored(person(QStringLiteral("احمدي"), QStringLiteral("Chr_Username"))), QStringLiteral("ali"));

        // Renamed to another person's name: refused, the dialog again with the entries.
        QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("احمدي")));
        QString kept;
        script.Clear();
        script.Do([&](QDialog& d) {
                  // "kala" is a retail user's name. It is refused for a cashier too, so user names
                  // are unique across both kinds.
                  fillPerson(pos(d), QStringLiteral("احمدي"), QStringLiteral("علي"), QStringLiteral("kala"), QStringLiteral("x"));
                  click(pos(d).B_Ok);
              })
            .Accept()
            .Do([&](QDialog& d) {
                kept = pos(d).E_ChrUser->text();
                click(pos(d).B_Cancel);
            });
        click(f->CashierPage->B_Edit);
        QCOMPARE(script.Texts().at(1), kNameTakenOnEdit);
        QCOMPARE(kept, QStringLiteral("kala"));
        // The refused edit carried the password "x". That the earlier one still verifies shows
        // that nothing of the edit was stored.
        QVERIFY(verifies(QStringLiteral("احمدي"), QStringLiteral("new one")));

        // Deleted by another user while the dialog is open.
        QCOMPARE(newPerson(QStringLiteral("P"), QStringLiteral("موقت"), QStringLiteral("temp"), pGroup), 1);
        // The person was made behind the screen's back, so the list has to be read again before
        // Locate can find him.
        f->CashierPage->RefreshList();
        QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("موقت")));
        script.Clear();
        script.Do([&](QDialog& d) {
                  pos(d).E_ChrPass->setText(QStringLiteral("a"));
                  pos(d).E_ChrRPas->setText(QStringLiteral("a"));
                  // Runs while the dialog is open, between its loading and its OK. The accounts
                  // are deleted first because that statement finds them by joining to the person's
                  // row.
                  w->year(QStringLiteral("DELETE FROM dbo.Cashier_Acc a USING dbo.Cashier c WHERE c.Chr_Code = a.Chr_Code "
                                         "AND c.Chr_Famil = 'موقت'; DELETE FROM dbo.Cashier WHERE Chr_Famil = 'موقت'"));
                  click(pos(d).B_Ok);
              })
            .Accept();
        click(f->CashierPage->B_Edit);
        QCOMPARE(script.LastText(), kGone);
    }

    // Delete: refused while a retail invoice carries the cashier; a free one goes with his
    // accounts; a group that holds a cashier is not deleted.
    void deleteCashier()
    {
        QCOMPARE(newPerson(QStringLiteral("P"), QStringLiteral("رفتني"), QStringLiteral("gone"), pGroup), 1);
        const QString code = person(QStringLiteral("رفتني"), QStringLiteral("Chr_Code"));
        // Collected before the delete as a quoted list, ready for IN (...). Afterwards nothing
        // would link these account codes to the person any more.
        const QString accs = person(QStringLiteral("رفتني"), QStringLiteral(
            "(SELECT string_agg(quote_literal(a.Acc_Code), ',') FROM dbo.Cashier_Acc a WHERE a.Chr_Code = Cashier.Chr_Code)"));
        // Invoices refer to a cashier by his code, not by the id that Del_Cashier takes.
        w->year(QStringLiteral("INSERT INTO dbo.H_Ravudu (R_Nu, Cash_Code, Cashier_Code) VALUES (71, '1', '%1')").arg(code));
        openMarket();
        QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Code"), code));
        qxtest::DialogScript script;
        // Two steps: Yes to the question, then OK on the message that follows. The refusal over an
        // invoice therefore comes after the question.
        script.Answer(mrYes).Accept();
        QTest::keyClick(f->CashierPage->Grid, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kAskDelete, QStringLiteral("فاكتوري با اين شماره صندوقدار ذخيره شده است . امكان حذف وجود ندارد")}));
        // With the invoice gone, the same delete on the same row must go through, so the invoice
        // was the one obstacle.
        w->year(QStringLiteral("DELETE FROM dbo.H_Ravudu WHERE R_Nu = 71"));
        script.Clear();
        script.Answer(mrYes).Accept();
        click(f->CashierPage->B_Delete);
        QCOMPARE(script.LastText(), kDeleted);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cashier WHERE Chr_Code = '%1'").arg(code)), 0);
        // The accounts must be gone from the chart of accounts itself, not merely detached from
        // the person.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code WHERE Acc_Code IN (%1)").arg(accs)), 0);
        // The group still holds the cashier created under the other key, since editCashier moved
        // only the first one away.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_CashierGroup(%1)").arg(pGroup)), -1);
        // An id that no person has. The same -5 also answers for a cashier whose account carries a
        // voucher line and for the first retail user.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Cashier(-3)")), -5);

        // A cashier whose account carries a voucher line stays, with his accounts.
        QCOMPARE(newPerson(QStringLiteral("P"), QStringLiteral("بدهکار"), QStringLiteral("owes"), pGroup), 1);
        w->year(QStringLiteral("INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (9102, 9102, localtimestamp, false);"
                               "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) "
                               "SELECT 9102, Chr_AccCode, false, 5, 0 FROM dbo.Cashier WHERE Chr_Famil = 'بدهکار'"));
        // Looks up the id and deletes in one statement. The line on his account blocks the delete
        // although no invoice names him.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Cashier(Chr_Id) FROM dbo.Cashier WHERE Chr_Famil = 'بدهکار'")), -5);
        // Both accounts must still be there: a refused delete may not drop even the one without
        // postings.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cashier_Acc a JOIN dbo.Cashier c ON c.Chr_Code = a.Chr_Code "
                                       "WHERE c.Chr_Famil = 'بدهکار'")),
                 2);
        // Removes the voucher only. The person stays, and unlistedStatuses compares counts taken
        // after this point.
        w->year(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num = 9102; DELETE FROM dbo.HeadS WHERE A_Num = 9102"));
    }

    // A status that no outcome lists is the operation's failure, and a refused create or
    // edit other than a taken name ends without the dialog again: the procedures answer
    // through stand-ins.
    void unlistedStatuses()
    {
        // The seven parameters that New_Cashier and Edit_Cashier share. Each adds one, the kind at
        // the end or the id at the front, which makes eight.
        const QString person8 = QStringLiteral("Chr_Name text, Chr_Famil text, Chr_Username text, Chr_Pass text, "
                                               "Chr_GroupId integer, Chr_IsActive boolean, Max_FreeOf_Kala numeric");
        const QString before = text(QStringLiteral("SELECT count(*) || '|' || (SELECT count(*) FROM dbo.CashierGroup) FROM dbo.Cashier"));
        qxtest::DialogScript script;
        // A create whose New_Cashier answers -77, by the page's create button.
        const auto create = [&](QPushButton* button) {
            script.Clear();
            // Lives until the lambda returns, so the real New_Cashier is back before the next step
            // runs.
            StandIn in(*w, QStringLiteral("New_Cashier"), person8 + QStringLiteral(", Chr_Kind text"), -77);
            script.Do([&](QDialog& d) {
                      fillPerson(pos(d), QStringLiteral("ناشناس"), QStringLiteral("نا"), QStringLiteral("unknown"), QStringLiteral("pw"));
                      // A single message step follows. If the dialog were shown again after the
                      // refusal, it would find no step and be reported by the check on Unexpected.
                      click(pos(d).B_Ok);
                  })
                .Accept();
            click(button);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        };
        openMarket();
        // The same refused create is run here and on the retail page below; the two differ only in
        // the failure text, which names a cashier or a user.
        create(f->CashierPage->B_New);
        QCOMPARE(script.Texts().mid(1), QStringList{QStringLiteral("ثبت صندوقداري با موفقيت انجام نشد")});

        // Gone between the dialog's look and the change: told, and the dialog not shown again.
        QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("احمدي")));
        script.Clear();
        {
            // Status 0 from the change itself is what the program reads as the person being gone.
            // The person is really there, so the dialog opens normally and only the change fails.
            StandIn in(*w, QStringLiteral("Edit_Cashier"), QStringLiteral("Chr_Id integer, ") + person8, 0);
            script.Do([&](QDialog& d) {
                      pos(d).E_ChrPass->setText(QStringLiteral("x"));
                      pos(d).E_ChrRPas->setText(QStringLiteral("x"));
                      click(pos(d).B_Ok);
                  })
                .Accept();
            click(f->CashierPage->B_Edit);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.Texts().mid(1), QStringList{kGone});

        QVERIFY(f->CashierPage->MsCashier.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("احمدي")));
        script.Clear();
        {
            StandIn in(*w, QStringLiteral("Del_Cashier"), QStringLiteral("Chr_Id integer"), -77);
            script.Answer(mrYes).Accept();
            click(f->CashierPage->B_Delete);
        }
        QCOMPARE(script.Texts(), (QStringList{kAskDelete, QStringLiteral("عمل حذف با مشكل مواجه شد")}));

        openRetail(&TFRavuduGroup::TB_User);
        create(r->UserPage->B_New);
        QCOMPARE(script.Texts().mid(1), QStringList{QStringLiteral("ثبت کاربر با موفقيت انجام نشد")});

        openRetail(&TFRavuduGroup::Tb_Group);
        script.Clear();
        {
            StandIn in(*w, QStringLiteral("New_CashierGroup"),
                       QStringLiteral("ChrG_Name text, ChrG_Capability text, ChrG_Accessibility text, ChrG_Kind text"), -77);
            script.Do([&](QDialog& d) {
                      pos(d).E_LevelName->setText(QStringLiteral("ناشناس"));
                      click(pos(d).B_Ok);
                  })
                .Accept();
            click(r->GroupPage->B_New);
        }
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(script.Texts().mid(1), QStringList{QStringLiteral("عمل ايجاد گروه كاري با مشكل مواجه شد")});
        QCOMPARE(text(QStringLiteral("SELECT count(*) || '|' || (SELECT count(*) FROM dbo.CashierGroup) FROM dbo.Cashier")), before);
    }

    // The retail groups: 31 positions from the ticked items and an empty accessibility
    // string; a stored string of 20 loads with the rest unticked.
    void retailGroups()
    {
        openRetail(&TFRavuduGroup::Tb_Group);
        // The list must show the retail group alone, although two cashiers' groups are in the same
        // table by now.
        QCOMPARE(qxtest::Column(r->GroupPage->MsGroup, u"ChrG_Name"), QStringList{QStringLiteral("مديران")});
        qxtest::DialogScript script;
        int items = 0;
        script.Do([&](QDialog& d) {
                  auto& g = pos(d);
                  QCOMPARE(g.windowTitle(), QStringLiteral("تعريف گروه كاري کاربران"));
                  QVERIFY(qobject_cast<TFRavuduGroup_NE*>(&d));
                  // The retail dialog has no accessibility list, so the pointer is null here. That
                  // is why the stored accessibility string is empty.
                  QVERIFY(!g.CH_Access);
                  // Row 0 of the list stands for no position of the string, so the positions are
                  // one fewer than the rows.
                  items = g.CH_Emkan->count() - 1;
                  g.E_LevelName->setText(QStringLiteral("فروشندگان"));
                  // Row p is position p counted from 1. Ticking rows 7 and 10 gives a string whose
                  // 7th and 10th characters are 1 and the other 29 are 0.
                  for (int p : {7, 10}) {
                      g.CH_Emkan->setCurrentRow(p);
                      QTest::keyClick(g.CH_Emkan, Qt::Key_Space);
                  }
                  qxtest::SaveScreenshot(g, QStringLiteral("retail-group-dialog"));
                  // Ctrl+S confirms the dialog in place of the OK button.
                  QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
              })
            .Accept();
        QTest::keyClick(r->GroupPage->Grid, Qt::Key_F2);
        QCOMPARE(items, 31);
        QCOMPARE(script.LastText(), QStringLiteral("عمل ايجاد گروه كاري با موفقيت انجام شد"));
        // The two bars with nothing between them in the expected value are the empty accessibility
        // string.
        QCOMPARE(text(QStringLiteral("SELECT ChrG_Capability || '|' || ChrG_Accessibility || '|' || ChrG_Kind "
                                     "FROM dbo.CashierGroup WHERE ChrG_Name = 'فروشندگان'")),
                 QStringLiteral("0000001001000000000000000000000||R"));

        // A stored string shorter than the list: 20 characters, with the first and the last
        // ticked.
        w->year(QStringLiteral("UPDATE dbo.CashierGroup SET ChrG_Capability = '10000000000000000001' WHERE ChrG_Name = 'فروشندگان'"));
        r->GroupPage->RefreshList();
        QVERIFY(r->GroupPage->MsGroup.Locate(QStringLiteral("ChrG_Name"), QStringLiteral("فروشندگان")));
        QString loaded;
        script.Clear();
        script.Do([&](QDialog& d) {
                  // The ticks are turned back into a string while the dialog is open. The 20
                  // stored characters come out unchanged, followed by 11 zeros for the positions
                  // they did not cover.
                  loaded = StringFromTicks(*pos(d).CH_Emkan);
                  QCOMPARE(d.windowTitle(), QStringLiteral("اصلاح گروه كاري صندوقداران"));
                  click(pos(d).B_Ok);
              })
            .Accept();
        click(r->GroupPage->B_Edit);
        QCOMPARE(loaded, QStringLiteral("1000000000000000000100000000000"));
        // Saving without touching a tick stores the full 31 positions, so a short string is
        // lengthened by its first edit.
        QCOMPARE(text(QStringLiteral("SELECT ChrG_Capability FROM dbo.CashierGroup WHERE ChrG_Name = 'فروشندگان'")), loaded);
    }

    // The retail users: the first user is "100001" with his percent
    // and is never deleted; editing without a change of name stores the same form; a user
    // who issued invoices stays; a cashier's name is refused.
    void retailUsers()
    {
        openRetail(&TFRavuduGroup::TB_User);
        qxtest::DialogScript script;
        QStringList seen;
        script.Do([&](QDialog& d) {
                  auto& g = pos(d);
                  seen << g.windowTitle() << QString::number(g.CHR_Active->isChecked());
                  // The user name and the password take only the allowed characters.
                  type(g.E_ChrUser, QStringLiteral("bo ss!سلام@sh-op"));
                  // The blank and the non-Latin digit are dropped, which leaves p#1; the number
                  // sign is allowed.
                  type(g.E_ChrPass, QStringLiteral("p #1٢"));
                  // The repeat box is checked by its type instead of by typing. If it filtered
                  // differently, a password could never be repeated correctly.
                  seen << g.E_ChrUser->text() << g.E_ChrPass->text()
                       << QString::number(qobject_cast<ui::LatinEdit*>(g.E_ChrRPas) != nullptr);
                  fillPerson(g, QStringLiteral("مدير"), QStringLiteral("مريم"), QStringLiteral("boss@shop"), QStringLiteral("p#1"));
                  // The percent must not exceed 100: 150 keeps the dialog open with a message,
                  // while 12.5 is accepted on the next OK.
                  g.E_MaxFree->setText(QStringLiteral("150"));
                  click(g.B_Ok);  // above 100
                  g.E_MaxFree->setText(QStringLiteral("12.5"));
                  qxtest::SaveScreenshot(g, QStringLiteral("retail-user-dialog"));
                  click(g.B_Ok);
              })
            .Accept().Accept();
        click(r->UserPage->B_New);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(seen, (QStringList{QStringLiteral("تعريف کاربران خرده فروشي"), QStringLiteral("0"), QStringLiteral("boss@shop"),
                                    QStringLiteral("p#1"), QStringLiteral("1")}));
        QCOMPARE(script.Texts().mid(1), (QStringList{QStringLiteral("مقدار وارد شده خارج از رنچ تعيين شده مي باشد"), kUserCreated}));
        // "kala" of the create test is the first retail user.
        QCOMPARE(person(QStringLiteral("مدير"), QStringLiteral("concat_ws('|', Chr_Code, Chr_Kind, Max_FreeOf_Kala, Chr_IsActive)")),
                 QStringLiteral("100002|R|12.50|f"));
        qxtest::SaveScreenshot(*r, QStringLiteral("retail-users"));

        // Saved without a change of name: the same stored form.
        const QString stored = person(QStringLiteral("مدير"), QStringLiteral("Chr_Username"));
        QVERIFY(r->UserPage->MsUser.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("مدير")));
        QString shownName;
        script.Clear();
        script.Do([&](QDialog& d) {
                  shownName = pos(d).E_ChrUser->text();
                  QCOMPARE(d.windowTitle(), QStringLiteral("اصلاح کاربران خرده فروشي"));
                  // The name is left alone. A new password is still needed before OK is accepted.
                  pos(d).E_ChrPass->setText(QStringLiteral("p#2"));
                  pos(d).E_ChrRPas->setText(QStringLiteral("p#2"));
                  click(pos(d).B_Ok);
              })
            .Accept();
        click(r->UserPage->B_Edit);
        QCOMPARE(shownName, QStringLiteral("boss@shop"));
        QCOMPARE(script.LastText(), kChanged);
        // The name made the trip from stored form to clear text and back unchanged, and the
        // person's own name did not count as taken.
        QCOMPARE(person(QStringLiteral("مدير"), QStringLiteral("Chr_Username")), stored);

        // Renamed to a cashier of the stations' name: refused.
        QVERIFY(r->UserPage->MsUser.Locate(QStringLiteral("Chr_Famil"), QStringLiteral("مدير")));
        script.Clear();
        script.Do([&](QDialog& d) {
                  // The reverse of the case in editCashier: here a retail user asks for a name
                  // held by a cashier of the stations.
                  fillPerson(pos(d), QStringLiteral("مدير"), QStringLiteral("مريم"), QStringLiteral("ali"), QStringLiteral("p#3"));
                  click(pos(d).B_Ok);
              })
            .Accept()
            .Do([](QDialog& d) { click(pos(d).B_Cancel); });
        click(r->UserPage->B_Edit);
        QCOMPARE(script.Texts().at(1), kNameTakenOnEdit);
        QCOMPARE(person(QStringLiteral("مدير"), QStringLiteral("Chr_Username")), stored);

        // The first user is refused before the question, and by the server.
        QVERIFY(r->UserPage->MsUser.Locate(QStringLiteral("Chr_Code"), QStringLiteral("100001")));
        script.Clear();
        script.Accept();
        click(r->UserPage->B_Delete);
        // One text only, so the question was never asked: the screen itself stops the delete.
        QCOMPARE(script.Texts(), QStringList{QStringLiteral("امکان حذف اين کاربر وجود ندارد.")});
        // Called directly, without the screen, so the rule holds on the server as well.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_Cashier(Chr_Id) FROM dbo.Cashier WHERE Chr_Code = '100001'")), -5);

        // A user who issued invoices.
        w->year(QStringLiteral("INSERT INTO dbo.H_Ravudu (R_Nu, Cash_Code, Cashier_Code) VALUES (72, '1', '100002')"));
        QVERIFY(r->UserPage->MsUser.Locate(QStringLiteral("Chr_Code"), QStringLiteral("100002")));
        script.Clear();
        script.Answer(mrYes).Accept();
        QTest::keyClick(r->UserPage->Grid, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{kAskDelete, QStringLiteral("فاكتوري با اين شماره کاربر ذخيره شده است . امكان حذف وجود ندارد")}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cashier WHERE Chr_Code = '100002'")), 1);
    }

    // The app access of a retail user: a new row of kind "R" with "D", changed to "F"; the
    // server's refusals each with its text; a database error with the insert-failed text.
    void appAccess()
    {
        openRetail(&TFRavuduGroup::TB_User);
        QVERIFY(r->UserPage->MsUser.Locate(QStringLiteral("Chr_Code"), QStringLiteral("100001")));
        // Fills the dialog and presses OK. The kind is a row of the list: row 0 is stored as D and
        // row 1 as F, as the comparisons below show.
        const auto fill = [](TFUsers_NE& u, const QString& mobile, const QString& ime, int kind) {
            // The period is typed in the Persian calendar and covers one year. The rows inserted
            // by SQL below hold the same year in Gregorian form.
            u.E_BDate->setText(QStringLiteral("1405/01/01"));
            u.E_EDate->setText(QStringLiteral("1405/12/29"));
            u.E_Mobile->setText(mobile);
            u.E_ImeCode->setText(ime);
            u.L_ActionKind->setCurrentIndex(kind);
            click(u.B_Ok);
        };
        QStringList captions;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  auto& u = *qobject_cast<TFUsers_NE*>(&d);
                  captions << u.windowTitle() << u.L_ApkCaption->text();
                  fill(u, QStringLiteral("09121111111"), QStringLiteral("IME0000001"), 0);
              })
            .Accept();
        click(r->UserPage->B_Android);
        // The caption ends with the user's given name, which is the single letter that the setup
        // row in createRefused gave him.
        QCOMPARE(captions, (QStringList{QStringLiteral("ایجاد دسترسی به نرم افزار ثبت سفارش"),
                                        QStringLiteral("دسترسی به صدور فاکتور عمده جهت کاربر : ن")}));
        QCOMPARE(script.LastText(), QStringLiteral("عملیات با موفقیت انجام شد"));
        QCOMPARE(text(QStringLiteral("SELECT AU_HostKind || AU_ActionKind FROM dbo.Apk_AppUser WHERE AU_UCode = '100001'")),
                 QStringLiteral("RD"));
        script.Clear();
        // Same mobile and device as before, only another kind: a user's own row does not count as
        // a device or number already in use.
        script.Do([&](QDialog& d) { fill(*qobject_cast<TFUsers_NE*>(&d), QStringLiteral("09121111111"), QStringLiteral("IME0000001"), 1); })
            .Accept();
        click(r->UserPage->B_Android);
        QCOMPARE(text(QStringLiteral("SELECT AU_HostKind || AU_ActionKind FROM dbo.Apk_AppUser WHERE AU_UCode = '100001'")),
                 QStringLiteral("RF"));

        // The refusals, for the second user: another holder's device (-3) and mobile (-4), a
        // row made meanwhile (-2), a mobile number the server does not take (-10), and a
        // database error.
        w->year(QStringLiteral("INSERT INTO dbo.Apk_AppUser (AU_UCode, AU_HostKind, AU_Active, AU_BDate, AU_EDate, AU_Mobile, "
                               "AU_ImeCode, AU_ActionKind) VALUES ('5999', 'A', true, '2026-03-21', '2027-03-20', '09122222222', "
                               "'IME0000002', 'D');"
                               "ALTER TABLE dbo.Apk_AppUser ADD CONSTRAINT CK_Test_Mobile CHECK (AU_Mobile <> '09123333333')"));
        QVERIFY(r->UserPage->MsUser.Locate(QStringLiteral("Chr_Code"), QStringLiteral("100002")));
        struct Case {
            // before runs ahead of the click, so the dialog sees its result; meanwhile runs with
            // the dialog already open, so the dialog does not.
            QString mobile, ime, before, meanwhile, text;
        };
        // The cases run in order and depend on it: the third leaves a row for user 100002, and the
        // fourth starts by deleting it so that the dialog creates again instead of editing.
        const QList<Case> cases{
            {QStringLiteral("09124444444"), QStringLiteral("IME0000002"), {}, {}, QStringLiteral("کد دستگاه انتخاب شده قبلا استفاده شده است")},
            {QStringLiteral("09122222222"), QStringLiteral("IME0000003"), {}, {}, QStringLiteral("شماره موبایل وارد شده قبلا استفاده شده است")},
            {QStringLiteral("09124444444"), QStringLiteral("IME0000004"), {},
             QStringLiteral("INSERT INTO dbo.Apk_AppUser (AU_UCode, AU_HostKind, AU_Active, AU_BDate, AU_EDate, AU_Mobile, AU_ImeCode, "
                            "AU_ActionKind) VALUES ('100002', 'R', true, '2026-03-21', '2027-03-20', '09125555555', 'IME0000005', 'D')"),
             QStringLiteral("کد شخص انتخاب شده قبلا استفاده شده است")},
            {QStringLiteral("0912"), QStringLiteral("IME0000006"), QStringLiteral("DELETE FROM dbo.Apk_AppUser WHERE AU_UCode = '100002'"),
             {}, QStringLiteral("در ایجاد دسترسی اشکال بوجود آمده است.")},
            {QStringLiteral("09123333333"), QStringLiteral("IME0000007"), {}, {}, QStringLiteral("خطا در درج مقدار جديد در بانک اطلاعاتي")},
        };
        for (const Case& c : cases) {
            if (!c.before.isEmpty())
                w->year(c.before);
            script.Clear();
            script.Do([&](QDialog& d) {
                      // The dialog opened when the user had no row yet, so it goes on to create
                      // one and runs into the row made here.
                      if (!c.meanwhile.isEmpty())
                          w->year(c.meanwhile);
                      fill(*qobject_cast<TFUsers_NE*>(&d), c.mobile, c.ime, 0);
                  })
                .Accept();
            click(r->UserPage->B_Android);
            // Only the beginning is compared, so details added after the fixed text do not matter.
            QVERIFY2(script.LastText().startsWith(c.text), qPrintable(script.LastText()));
        }
        // No refused case left a row behind, and the one inserted in the third case was deleted by
        // the fourth.
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Apk_AppUser WHERE AU_UCode = '100002'")), 0);
        // Removed by hand, because it is a change to the table and would otherwise stay for the
        // slots after this one.
        w->year(QStringLiteral("ALTER TABLE dbo.Apk_AppUser DROP CONSTRAINT CK_Test_Mobile"));
    }

    // The main window's two actions open the screen modally on their page, tabs hidden, with
    // their captions; without the retail rights each create, edit and delete is refused
    // with the operation's refusal before anything opens.
    void actionsAndRights()
    {
        // The actions build their own screen, so the one left open by the slot before is taken
        // away first.
        closeRetail();
        qxtest::DialogScript script;
        {  // the main window's actions, on an area of their own
            QMdiArea area;
            area.resize(1000, 700);
            area.show();
            QVERIFY(QTest::qWaitForWindowExposed(&area));
            TActionDispatcher d(&area, &area);
            // Finds the row by its name in the program's own action table and runs it as the main
            // window would. An unknown name runs nothing, and the list of what was seen then comes
            // out too short.
            const auto run = [&d](const char* name) {
                for (const TMainActionRow& row : MainActionRows())
                    if (QLatin1String(row.name) == QLatin1String(name))
                        d.Run(MainActionDef(row));
            };
            QStringList seen;
            const auto look = [&](QDialog& dlg) {
                auto* g = qobject_cast<TFRavuduGroup*>(&dlg);
                QVERIFY(g);
                seen << g->windowTitle() << g->PageControl->currentWidget()->objectName()
                     << QString::number(g->PageControl->tabBar()->isVisible());
                // Escape on the grid closes the modal screen, which lets run() return and the
                // second action start.
                QTest::keyClick(g->CurrentPage()->Grid, Qt::Key_Escape);
            };
            // One look for each action, queued together; each is used up by the screen that opens
            // next.
            script.Do(look).Do(look);
            run("RavuduGroup");
            run("RavuduUser");
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            QCOMPARE(seen, (QStringList{QStringLiteral("گروه کاربري خرده فروشي"), QStringLiteral("Tb_Group"), QStringLiteral("0"),
                                        QStringLiteral("کاربران خرده فروشي"), QStringLiteral("TB_User"), QStringLiteral("0")}));
        }

        // The same user, now with the right to view and nothing else.
        w->LoggedIn(QStringLiteral("5000"), {"FRavuduGroup.FA_View", "FRavuduUser.FA_View"});
        for (QWidget* TFRavuduGroup::*page : {&TFRavuduGroup::Tb_Group, &TFRavuduGroup::TB_User}) {
            // Opened after the new login, so its buttons are set by the reduced rights.
            openRetail(page);
            TListForm* list = r->CurrentPage();
            QVERIFY(!list->B_New->isEnabled() && !list->B_Edit->isEnabled() && !list->B_Delete->isEnabled());
            script.Clear();
            script.Accept().Accept().Accept();
            // Their buttons are off; the commands their keys run refuse.
            for (TListForm::Command c : {TListForm::CmdNew, TListForm::CmdEdit, TListForm::CmdDelete})
                list->RunCommand(c);
            QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kOperationRefusal, kOperationRefusal}));
        }
        script.Clear();
        script.Accept();
        // The loop ended on the users' page, so its screen is still open. Unlike the three buttons
        // above, this one takes the click and answers it with the refusal.
        click(r->UserPage->B_Android);
        QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        closeRetail();
        // Gives the full rights back for the rest of the run.
        w->LoggedIn(QStringLiteral("5000"), {"FP_Cash", "FP_Cashier", "FP_Group", "FRavuduGroup", "FRavuduUser"});
    }

    // The server: each procedure after the right of the person's kind; the hash read by
    // nobody, the table written by the procedures alone.
    void serverRights()
    {
        const QString id = text(QStringLiteral("SELECT Chr_Id FROM dbo.Cashier WHERE Chr_Famil = 'احمدي'"));
        const QString retail = text(QStringLiteral("SELECT Chr_Id FROM dbo.Cashier WHERE Chr_Code = '100002'"));
        // A session of its own, with rights that cover neither kind of person. The refusals below
        // come from the server, as no screen is involved.
        auto clerk = w->UserSession(QStringLiteral("5301"), {QStringLiteral("800102"), QStringLiteral("92020204")});
        const QString name = StoredCashierName(QStringLiteral("nobody"));
        // Create, edit and delete for both kinds, then reading the hash, writing the table
        // directly, and the three group procedures. Real ids are used where one is needed, so a
        // missing row cannot be the reason for failing.
        const QStringList calls{
            QStringLiteral("SELECT dbo.New_Cashier('a', 'b', '%1', 'p', %2, true, 0, 'P')").arg(name).arg(pGroup),
            QStringLiteral("SELECT dbo.New_Cashier('a', 'b', '%1', 'p', %2, true, 0, 'R')").arg(name).arg(rGroup),
            QStringLiteral("SELECT dbo.Edit_Cashier(%1, 'a', 'b', '%2', 'p', %3, true, 0)").arg(id, name).arg(pGroup),
            QStringLiteral("SELECT dbo.Edit_Cashier(%1, 'a', 'b', '%2', 'p', %3, true, 0)").arg(retail, name).arg(rGroup),
            QStringLiteral("SELECT dbo.Del_Cashier(%1)").arg(id),
            QStringLiteral("SELECT dbo.Del_Cashier(%1)").arg(retail),
            QStringLiteral("SELECT Chr_Pass FROM dbo.Cashier"),
            QStringLiteral("UPDATE dbo.Cashier SET Chr_Name = 'x'"),
            QStringLiteral("SELECT dbo.New_CashierGroup('x', '', '', 'R')"),
            QStringLiteral("SELECT dbo.Edit_CashierGroup(%1, 'x', '', '')").arg(rGroup),
            QStringLiteral("SELECT dbo.Del_CashierGroup(%1)").arg(rGroup),
        };
        // 42501 is PostgreSQL's state for insufficient privilege. A call refused for another
        // reason gives another state, and one that succeeds gives an empty string; either fails
        // here.
        for (const QString& sql : calls)
            QVERIFY2(raised([&] { clerk->ExecSQL(sql); }) == QStringLiteral("42501"), qPrintable(sql));
        // The clerk can read another column of the same row, so it is the hash column that is
        // closed to him and not the whole table.
        QCOMPARE(clerk->ExecScalar(QStringLiteral("SELECT count(Chr_Username) FROM dbo.Cashier WHERE Chr_Id = %1").arg(id)).toInt(), 1);
        // The password set in editCashier still verifies, so none of the refused calls changed
        // this cashier.
        QVERIFY(verifies(QStringLiteral("احمدي"), QStringLiteral("new one")));
        clerk.reset();
        // No role of the program but the owner reads the hash (the server's own roles aside).
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM pg_roles r WHERE NOT r.rolsuper AND r.rolname <> 'qx_owner' "
                                       "AND r.rolname NOT LIKE 'pg\\_%' "
                                       "AND has_column_privilege(r.oid, 'dbo.cashier'::regclass, 'chr_pass', 'SELECT')")),
                 0);
        // With the rights of the kind the calls go through.
        auto keeper = w->UserSession(QStringLiteral("5302"), {QStringLiteral("80010202")});
        // Keeps the name "ali": a person's own name is not reported as taken. Moving him to the
        // first group shows that the status 1 comes from a real change.
        QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT dbo.Edit_Cashier(%1, 'علي', 'احمدي', '%2', 'p2', %3, true, 0)")
                                        .arg(id, StoredCashierName(QStringLiteral("ali")))
                                        .arg(pGroup))
                     .toInt(),
                 1);
        // The same procedure and the same session, but a retail person: the right asked for
        // depends on the kind of the person being edited.
        QCOMPARE(raised([&] { keeper->ExecSQL(QStringLiteral("SELECT dbo.Edit_Cashier(%1, 'a', 'b', '%2', 'p', %3, true, 0)")
                                                  .arg(retail, name)
                                                  .arg(rGroup)); }),
                 QStringLiteral("42501"));
        // A group of the other kind is no group of his.
        QCOMPARE(keeper->ExecScalar(QStringLiteral("SELECT dbo.Edit_Cashier(%1, 'علي', 'احمدي', '%2', 'p2', %3, true, 0)")
                                        .arg(id, StoredCashierName(QStringLiteral("ali")))
                                        .arg(rGroup))
                     .toInt(),
                 -1);
    }
};

// The class has Q_OBJECT in a source file and not in a header, so the moc output has to be
// included after it for its slots to be found.
QX_TEST_CLASS(TstCashiers)
#include "tst_cashiers.moc"
