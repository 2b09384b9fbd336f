// The retail set-up screen against the real server, driven by clicks and keys: the
// capability codec of both kinds, the dialog's width and its keys, the cashier groups'
// create, edit and delete with what they store, the rights at the side bar, the buttons
// and on the server.

#include "core/UAccess.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "platform/db/Error.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "ravudu/UCapability.h"
#include "ravudu/UMarket.h"
#include "ravudu/UPos_NE.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QBitArray>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

namespace {

// Expected texts are compared letter by letter, so the Arabic ي and ك in them matter: retyping one
// with the Persian letters would make the comparison fail although it looks alike on the screen.
const QString kAdded = QStringLiteral("عمل ايجاد گروه كاري با موفقيت انجام شد");
const QString kChanged = QStringLiteral("اصلاح با موفقيت انجام شد");
const QString kNoName = QStringLiteral("لطفا نام گروه كاري را وارد كنيد");
const QString kGone = QStringLiteral("داده ي مورد نظر براي اصلاح در سيستم وجود ندارد");
const QString kStationAdded = QStringLiteral("ثبت صندوق فروشگاهي با موفقيت انجام شد");
// The space before the full stop and the one at the end belong to the expected text; trimming them
// breaks the comparison in editStation().
const QString kStationDup = QStringLiteral("نام و يا آدرس شبكه وارد شده تكراري مي باشد .امكان عمل اصلاح وجود ندارد. ");

// When the click opens a modal dialog it returns only after that dialog has closed. The answers
// must therefore be scripted before the click, and the results read after it.
void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
// A key pressed in the widget of a dialog. The offscreen platform leaves the screen behind
// a dialog the active window after a message box, so that its list's shortcuts (Esc,
// Ctrl+S) would take the key: the dialog is made the active window first, as the window
// manager does.
void press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The active window must be set before the focus, as setFocus() gives a widget the keyboard
    // only while its window is active.
    QApplication::setActiveWindow(w->window());
    w->setFocus();
    QTest::keyClick(w, Qt::Key(key), mods);
}
// A check box turned over by its key.
void flip(QCheckBox* box) { QTest::keyClick(box, Qt::Key_Space); }
// Types a text as key events carrying it (Persian letters have no key of their own).
void type(QWidget* w, const QString& text)
{
    // One event per character, inserted at the cursor: unlike setText(), it adds to what the box
    // already holds. The key code is unknown, so no shortcut can match it.
    for (QChar c : text)
        QTest::sendKeyEvent(QTest::KeyAction::Click, w, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Builds the bits of a layout from 1-based positions: position 9 sets bit 8, so {9, 11} in 20
// gives "00000000101000000000". Each position must lie in 1..n, as bit p - 1 has to exist.
QBitArray bits(int n, std::initializer_list<int> positions)
{
    QBitArray b(n);
    for (int p : positions)
        b.setBit(p - 1);
    return b;
}

// Runs the call and returns the SQLSTATE of the database error it raises, or a null string when it
// passes. Comparing with "42501" thus also fails if the server let the statement through.
// Exceptions of another type go on to the caller.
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

}  // namespace

// Qt Test runs the private slots in the order they are declared, and they share one company
// database, so later tests build on rows left by earlier ones. createStation() stores the second
// station, which createDuplicates() and editStation() clash with and deleteStation() removes;
// editStation() ends by deleting the first one. Each screen test starts with open(), lines up its
// answers in a DialogScript, clicks, then compares the shown texts and the stored rows. Moving or
// running a test alone can take away the rows it needs.
class TstMarket : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // Declared after the world, so that it is destroyed before it should cleanupTestCase() not
    // have run.
    std::unique_ptr<TFDM2> dm2;
    // A QPointer becomes null when the form is deleted, so deleting it again in open() or
    // cleanupTestCase() does nothing.
    QPointer<TFMarket> f;

    // Reads one value as text. Several columns are joined with '|' in the SQL, so that one
    // comparison covers them together.
    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    // For counts and ids. A count taken before a refused action and compared after it shows that
    // nothing was written.
    int number(const QString& sql) { return w->yearValue(sql).toInt(); }
    // A click on a side-bar entry.
    void entry(TFMarket::Entry e)
    {
        // Item views take mouse events in their viewport, and visualItemRect() is in viewport
        // coordinates, so the click goes there and not to the list itself. The enum value serves
        // as the row number.
        QListWidget* bar = f->SideBar;
        QTest::mouseClick(bar->viewport(), Qt::LeftButton, {}, bar->visualItemRect(bar->item(e)).center());
    }
    // Replaces the screen with a fresh one, so that a login or setting changed just before is in
    // force while it is built. Call it after such a change, not before. A failed QVERIFY in here
    // leaves only this helper; the calling test goes on.
    void open()
    {
        delete f;
        // The form has no parent: the next open() or cleanupTestCase() deletes it.
        f = new TFMarket;
        f->show();
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    // Selects the group of the id on the groups page.
    void select(int id)
    {
        // Moves the current row of the data set, which is the row that Edit and Delete then work
        // on.
        QVERIFY(f->GroupPage->MsGroup.Locate(QStringLiteral("ChrG_Id"), id));
    }
    // One dialog class serves the groups, the stations and the card terminals, so the same cast
    // fits each scripted step. Use it only on a step where that dialog is on top, not on a message
    // box.
    static TFPos_NE& dialog(QDialog& d)
    {
        auto* p = qobject_cast<TFPos_NE*>(&d);
        Q_ASSERT(p);
        return *p;
    }
    // Ticks the items of a check list by the keyboard (the heading is row 0).
    static void tick(QListWidget* list, std::initializer_list<int> positions)
    {
        // With the heading at row 0, a 1-based position is also its row: 9 selects the ninth item.
        // Space turns the tick over, so a position that is already ticked would be cleared.
        for (int p : positions) {
            list->setCurrentRow(p);
            QTest::keyClick(list, Qt::Key_Space);
        }
    }

private slots:
    void initTestCase()
    {
        // The database and the login come first, as the data module is created on top of them;
        // cleanupTestCase() takes them down in the opposite order.
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("market"));
        w->LoggedIn(QStringLiteral("5000"), {"FP_Cash", "FP_Group"});
        // The first station, on which later tests rely: createGroups() expects it to be alone,
        // createStation() gets code 2 after it, and createDuplicates() collides with its name and
        // computer. The name is stored with Arabic ي and Persian ک.
        w->year(QStringLiteral("INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Ch_PcName, Ch_Ip) VALUES ('1', 'صندوق يک', 'POS1', '192.168.1.11')"));
        dm2 = std::make_unique<TFDM2>();
        // The global pointer is set before DataModuleCreate() and cleared before the module is
        // destroyed, so it does not point at a dead module.
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
    }
    void cleanupTestCase()
    {
        // The form goes first because its pages show the data module's sets; the database goes
        // last, after what reads from it.
        delete f;
        FDM2 = nullptr;
        dm2.reset();
        w.reset();
    }

    // The codec: always the layout's full length, anything but "1" and a missing position
    // unticked, the positions past the length dropped.
    void codec_data()
    {
        // "stored" is the string as found in the table, "saved" is what must come out after
        // decoding it and encoding it again at "length".
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("saved");
        QTest::newRow("P 9 and 11") << 20 << QStringLiteral("00000000101000000000") << QStringLiteral("00000000101000000000");
        QTest::newRow("P empty") << 20 << QString() << QStringLiteral("00000000000000000000");
        // Twelve characters are filled up with eight "0" to twenty.
        QTest::newRow("P short") << 20 << QStringLiteral("111000000011") << QStringLiteral("11100000001100000000");
        // Thirty characters are cut to twenty, so the "1" at position 30 is lost.
        QTest::newRow("P long") << 20 << QStringLiteral("111111111111111111110000000001") << QStringLiteral("11111111111111111111");
        // Only positions 1 and 3 hold "1"; the "x", the space, the "T" and the "2" count as
        // unticked.
        QTest::newRow("P other characters") << 20 << QStringLiteral("1x1 T2") << QStringLiteral("10100000000000000000");
        QTest::newRow("P access") << 2 << QStringLiteral("01") << QStringLiteral("01");
        // Ten characters grow to the 31 of the other kind, with 7 and 10 kept.
        QTest::newRow("R 7 and 10") << 31 << QStringLiteral("0000001001") << QStringLiteral("0000001001000000000000000000000");
    }
    void codec()
    {
        QFETCH(int, length);
        QFETCH(QString, stored);
        QFETCH(QString, saved);
        const QBitArray read = TCapability::Decode(stored, length);
        QCOMPARE(read.size(), length);
        QCOMPARE(TCapability::Encode(read, length), saved);
        // Granted() reads the stored string directly, without a length, so it must agree with
        // Decode() at each position, also at those past the end of a short string. Position p is
        // bit p - 1.
        for (int p = 1; p <= length; ++p)
            QCOMPARE(TCapability::Granted(stored, p), read.testBit(p - 1));
        QVERIFY(!TCapability::Granted(stored, 0));
        // Positions start at 1, so 0 grants nothing. Position length + 1 lies past the end of the
        // stored string except in the long row, where position 21 holds "0".
        QVERIFY(!TCapability::Granted(stored, length + 1));
    }
    void layouts()
    {
        using TCapability::Kind;
        // The check lists show one item per stored position. An item added without changing the
        // length, or the reverse, would shift or lose ticks.
        QCOMPARE(TCapability::CapabilityItems(Kind::P).size(), TCapability::CapabilityLength(Kind::P));
        QCOMPARE(TCapability::AccessibilityItems(Kind::P).size(), TCapability::AccessibilityLength(Kind::P));
        QCOMPARE(TCapability::CapabilityItems(Kind::R).size(), TCapability::CapabilityLength(Kind::R));
        QCOMPARE(TCapability::AccessibilityLength(Kind::R), 0);
        // The enumerators are positions in strings already stored. Renumbering one would silently
        // change what existing groups may do, hence the fixed numbers here.
        QCOMPARE(int(TCapability::P_CorrectInvoice), 11);
        QCOMPARE(int(TCapability::P_NewCustomer), 20);
        QCOMPARE(int(TCapability::R_ReceiveCheques), 19);
        QCOMPARE(int(TCapability::R_PaymentDiscount), 31);
        // Ties the names to the string: reprint is position 9 and correcting an invoice 11, so the
        // ninth and eleventh characters are "1".
        QCOMPARE(TCapability::Encode(bits(20, {TCapability::P_Reprint, TCapability::P_CorrectInvoice}), 20),
                 QStringLiteral("00000000101000000000"));
        // Pairs of the given form width and the dialog's width. 800 stays 800; the larger ones
        // lose 100, so 1200 gives 1100.
        const QList<std::pair<int, int>> widths = {{800, 800}, {900, 800}, {1000, 900}, {1200, 1100}, {1400, 1300}};
        for (const auto& [cls, width] : widths)
            QCOMPARE(TFPos_NE::WidthFor(cls), width);
    }

    // The screen opens on the stations; the groups page lists kind "P" only; a new group
    // stores its strings at full length from the ticked items; the name is required and
    // Enter walks from the name through both lists to the confirm button.
    void createGroups()
    {
        // A group of the other kind, written before the screen opens. If the page did not filter
        // by kind, it would appear beside the one expected name below.
        w->year(QStringLiteral("INSERT INTO dbo.CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind) "
                               "VALUES ('کاربران فروشگاه', '1111111111111111111111111111111', '', 'R')"));
        open();
        QCOMPARE(f->Pages->currentWidget(), f->StationPage);
        QCOMPARE(qxtest::Column(FDM2->MSCash, u"Ch_Name"), QStringList{QStringLiteral("صندوق يک")});
        entry(TFMarket::EntGroups);
        QCOMPARE(f->Pages->currentWidget(), f->GroupPage);
        QCOMPARE(qxtest::Column(f->GroupPage->MsGroup, u"ChrG_Name"), QStringList{QStringLiteral("صندوقداران")});

        // Steps are used up in the order boxes appear, one step for each box. A message box raised
        // while a Do() step is still running takes the step after it, so the first Accept() below
        // answers the refusal that comes in the middle of the dialog's own step.
        qxtest::DialogScript script;
        // The names of the boxes that had the focus (the dialog is gone when they are read).
        QString afterName, afterEmkan, afterAccess, emptyEnter;
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = dialog(d);
                  // Focus is checked next, and a window has a focus widget in use only once it is
                  // active.
                  QVERIFY(QTest::qWaitForWindowActive(&g));
                  QCOMPARE(g.windowTitle(), QStringLiteral("تعريف گروه كاري صندوقداران"));
                  // A standard form width of zero or less counts as not set, and 800 is used in
                  // its place.
                  QCOMPARE(g.minimumWidth(), TFPos_NE::WidthFor(Installation().StdFormWidth > 0 ? Installation().StdFormWidth : 800));
                  QCOMPARE(g.focusWidget(), g.E_LevelName);
                  QTest::keyClick(g.E_LevelName, Qt::Key_Return);  // empty: the focus stays
                  emptyEnter = g.focusWidget()->objectName();
                  press(g.E_LevelName, Qt::Key_S, Qt::ControlModifier);  // refused: no name
                  type(g.E_LevelName, QStringLiteral("صندوقداران شب"));
                  QTest::keyClick(g.E_LevelName, Qt::Key_Return);
                  afterName = g.focusWidget()->objectName();
                  // These two rows become the "1" at positions 9 and 11 of the stored string
                  // checked below.
                  tick(g.CH_Emkan, {9, 11});
                  QTest::keyClick(g.CH_Emkan, Qt::Key_Return);
                  afterEmkan = g.focusWidget()->objectName();
                  QTest::keyClick(g.CH_Access, Qt::Key_Return);
                  afterAccess = g.focusWidget()->objectName();
                  qxtest::SaveScreenshot(g, QStringLiteral("market-group-dialog"));
                  // This time a name is present, so the box that follows is the success message,
                  // taken by the second Accept().
                  click(g.B_Ok);
              })
            .Accept()   // "لطفا نام گروه كاري را وارد كنيد"
            .Accept();  // done
        click(f->GroupPage->B_New);
        // Checked before the texts: a box the script did not foresee explains most later
        // mismatches, and the joined texts are printed on failure.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY2(script.Texts().contains(kNoName), qPrintable(script.Texts().join(u'|')));
        QCOMPARE(script.LastText(), kAdded);
        QCOMPARE(emptyEnter, QStringLiteral("E_LevelName"));
        QCOMPARE(afterName, QStringLiteral("CH_Emkan"));
        QCOMPARE(afterEmkan, QStringLiteral("CH_Access"));
        QCOMPARE(afterAccess, QStringLiteral("B_Ok"));
        // Capability, accessibility and kind in one value. The second part is "00" because nothing
        // was ticked in the second list, and its two positions are still stored. A NULL in one
        // column would make the whole value NULL, so the comparison also rules that out.
        QCOMPARE(text(QStringLiteral("SELECT ChrG_Capability || '|' || ChrG_Accessibility || '|' || ChrG_Kind FROM dbo.CashierGroup "
                                     "WHERE ChrG_Name = 'صندوقداران شب'")),
                 QStringLiteral("00000000101000000000|00|P"));

        // Nothing ticked: twenty and two "0", by F2 on the page.
        script.Clear();
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = dialog(d);
                  type(g.E_LevelName, QStringLiteral("بي امکان"));
                  QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
              })
            .Accept();
        QTest::keyClick(f->GroupPage->Grid, Qt::Key_F2);
        QCOMPARE(script.LastText(), kAdded);
        QCOMPARE(text(QStringLiteral("SELECT ChrG_Capability || '|' || ChrG_Accessibility FROM dbo.CashierGroup WHERE ChrG_Name = 'بي امکان'")),
                 QStringLiteral("00000000000000000000|00"));

        // Cancel leaves without a question, whatever was typed; nothing is written.
        const int before = number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup"));
        script.Clear();
        script.Do([&](QDialog& d) {
            TFPos_NE& g = dialog(d);
            type(g.E_LevelName, QStringLiteral("رها"));
            click(g.B_Cancel);
        });
        click(f->GroupPage->B_New);
        QVERIFY(script.Unexpected().isEmpty());
        // The dialog itself counts as one text, so a size of 1 means that Cancel raised no
        // question.
        QCOMPARE(script.Texts().size(), 1);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup")), before);
    }

    // Edit shows a short string with the rest unticked and saves 20 characters, cuts a long
    // one to 20; a group deleted meanwhile is told on OK and not written; delete of a free
    // group answers 100.
    void editAndDelete()
    {
        // Written by SQL to get strings of lengths the dialog does not store: 12 characters and 1.
        // The rows go in before open() so that the page lists them, and RETURNING hands back the
        // new id.
        const int shortId = number(QStringLiteral(
            "INSERT INTO dbo.CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind) "
            "VALUES ('کوتاه', '111000000011', '1', 'P') RETURNING ChrG_Id"));
        // Too long in both columns: 30 characters with a "1" at the end, and 4 where the layout
        // has 2.
        const int longId = number(QStringLiteral(
            "INSERT INTO dbo.CashierGroup (ChrG_Name, ChrG_Capability, ChrG_Accessibility, ChrG_Kind) "
            "VALUES ('بلند', '111111111111111111110000000001', '1111', 'P') RETURNING ChrG_Id"));
        open();
        entry(TFMarket::EntGroups);
        select(shortId);
        qxtest::DialogScript script;
        QStringList shown;
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = dialog(d);
                  QCOMPARE(g.windowTitle(), QStringLiteral("اصلاح گروه كاري صندوقداران"));
                  QCOMPARE(g.E_LevelName->text(), QStringLiteral("کوتاه"));
                  // Reads the ticks back as strings while the dialog is alive. The stored '1' must
                  // show as "10": the first item ticked, the missing second one not.
                  shown << StringFromTicks(*g.CH_Emkan) << StringFromTicks(*g.CH_Access);
                  // Saved without touching a tick, so what changes in the table comes from the
                  // padding alone.
                  QTest::keyClick(&g, Qt::Key_S, Qt::ControlModifier);
              })
            .Accept();
        QTest::keyClick(f->GroupPage->Grid, Qt::Key_F4);
        // The extra parentheses keep the commas of the braced list from being read as separate
        // macro arguments.
        QCOMPARE(shown, (QStringList{QStringLiteral("11100000001100000000"), QStringLiteral("10")}));
        QCOMPARE(script.LastText(), kChanged);
        QCOMPARE(text(QStringLiteral("SELECT ChrG_Capability || '|' || ChrG_Accessibility FROM dbo.CashierGroup WHERE ChrG_Id = %1").arg(shortId)),
                 QStringLiteral("11100000001100000000|10"));

        select(longId);
        script.Clear();
        // Again saved unchanged: '1111' becomes "11", and the ten characters past position 20 are
        // gone.
        script.Do([&](QDialog& d) { click(dialog(d).B_Ok); }).Accept();
        click(f->GroupPage->B_Edit);
        QCOMPARE(script.LastText(), kChanged);
        QCOMPARE(text(QStringLiteral("SELECT ChrG_Capability || '|' || ChrG_Accessibility FROM dbo.CashierGroup WHERE ChrG_Id = %1").arg(longId)),
                 QStringLiteral("11111111111111111111|11"));

        // Deleted by another user while the dialog is open.
        select(longId);
        script.Clear();
        script.Do([&](QDialog& d) {
                  // Runs on the world's own connection while the dialog is open, so the row
                  // vanishes between loading and OK.
                  w->year(QStringLiteral("DELETE FROM dbo.CashierGroup WHERE ChrG_Id = %1").arg(longId));
                  // A name found nowhere else, so that the count below can tell whether the edit
                  // wrote or re-created a row.
                  dialog(d).E_LevelName->setText(QStringLiteral("تازه"));
                  click(dialog(d).B_Ok);
              })
            .Accept();
        click(f->GroupPage->B_Edit);
        QCOMPARE(script.LastText(), kGone);
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup WHERE ChrG_Name = 'تازه'")), 0);

        select(shortId);
        script.Clear();
        // The first box is the question and needs Yes; the second is the outcome.
        script.Answer(mrYes).Accept();
        click(f->GroupPage->B_Delete);
        QCOMPARE(script.Texts().first(), QStringLiteral("آيا مطمئن به حذف هستيد ؟"));
        QCOMPARE(script.LastText(), QStringLiteral("عمل حذف با موفقيت انجام شد"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup WHERE ChrG_Id = %1").arg(shortId)), 0);
    }

    // A station's dialog filled as a person would: its name, computer and address typed.
    static void fillStation(TFPos_NE& g, const QString& name, const QString& pc, const QString& ip)
    {
        // setText() replaces the old content, so the helper works on an empty dialog and on one
        // already filled. The address is given with its groups padded to three digits, except when
        // it is to be left blank.
        g.E_ChName->setText(name);
        g.E_PCName->setText(pc);
        g.E_chIp->setText(ip);
    }
    QString station(const QString& name, const QString& columns)
    {
        // The two-argument arg() fills both places in one pass, so a "%" inside the columns is not
        // taken for a placeholder. The name must match the stored letters exactly.
        return text(QStringLiteral("SELECT %1 FROM dbo.Cash WHERE Ch_Name = '%2'").arg(columns, name));
    }

    // Create: the address read from its padded groups and stored without the zeros, the
    // checks of the address, both printers and the three ports in their order, the
    // parameters with NULLs for what is off.
    void createStation()
    {
        open();
        for (QPushButton* b : {f->StationPage->B_New, f->StationPage->B_Edit, f->StationPage->B_Delete, f->StationPage->B_Terminals})
            QVERIFY(b->isVisible());
        QStringList seen;
        QString copiesAfter;
        qxtest::DialogScript script;
        // One step walks the dialog through its checks: each click on OK stops at the first thing
        // still missing, the message is answered by the next step of the chain, and the following
        // line supplies what was asked for. Reordering the checks in the dialog means reordering
        // both the lines here and the expected texts.
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = dialog(d);
                  seen << g.windowTitle();
                  fillStation(g, QStringLiteral("صندوق دو"), QStringLiteral("POS2"), QString());
                  click(g.B_Ok);  // all blank
                  // The last group is above 255, so the address is complete but not valid.
                  g.E_chIp->setText(QStringLiteral("192.168.001.300"));
                  click(g.B_Ok);
                  // Valid now; it must be stored without the padding, as 192.168.1.10.
                  g.E_chIp->setText(QStringLiteral("192.168.001.010"));
                  flip(g.CH_P[0]);
                  click(g.B_Ok);  // no printer
                  g.Co_PName[0]->setEditText(QStringLiteral("Kitchen"));
                  click(g.B_Ok);  // no copies
                  g.E_PQty[0]->setText(QStringLiteral("101"));
                  click(g.B_Ok);  // becomes 100
                  // Read before the next click: the refusal of 101 has itself put the highest
                  // allowed value, 100, into the box.
                  copiesAfter = g.E_PQty[0]->text();
                  // This click raises two boxes, the message and then the file picker. The picker
                  // is rejected in the chain, so the report name is still empty and is set by hand
                  // next.
                  click(g.B_Ok);  // no report: the picker opens
                  g.Cx_RepName[0]->setText(QStringLiteral("Factor.fr3"));
                  // All three devices are switched on together, so that the next clicks show the
                  // order in which their ports are asked for: cash drawer, display, scale.
                  flip(g.Ch_MoneyBox);
                  flip(g.Ch_Display);
                  flip(g.Ch_Balance);
                  click(g.B_Ok);
                  // The index is one less than the port number: 0 is stored as COM1, and 13
                  // further down as COM14.
                  g.E_CHPort->setCurrentIndex(0);
                  click(g.B_Ok);
                  g.E_DPort->setCurrentIndex(1);
                  click(g.B_Ok);
                  g.E_BPort->setCurrentIndex(13);
                  // The display's port had to be chosen to get past its check; switching the
                  // display off must drop it again, leaving index -1 and a disabled box, recorded
                  // as "-1" and "0".
                  flip(g.Ch_Display);  // off again: its port emptied
                  seen << QString::number(g.E_DPort->currentIndex()) << QString::number(g.E_DPort->isEnabled());
                  qxtest::SaveScreenshot(g, QStringLiteral("market-station-dialog"));
                  click(g.B_Ok);
              })
            .Accept().Accept().Accept().Accept().Accept().Accept().Reject().Accept().Accept().Accept().Accept();
        click(f->StationPage->B_New);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(seen, (QStringList{QStringLiteral("تعريف ايستگاه فروش"), QStringLiteral("-1"), QStringLiteral("0")}));
        QCOMPARE(copiesAfter, QStringLiteral("100"));
        QStringList texts = script.Texts();
        // The dialog was text 0, six messages followed, so the picker is number 7 in the full
        // list. Once the dialog's entry is removed, the picker sits at 6 and is taken out as well,
        // which leaves the ten messages.
        texts.removeFirst();  // the dialog
        QCOMPARE(script.ShownDialogs().at(7).className, QStringLiteral("QFileDialog"));
        texts.removeAt(6);
        QCOMPARE(texts, (QStringList{QStringLiteral(" لطفا آدرس شبكه صندوق را وارد كنيد "), QStringLiteral("آدرس شبکه صحيح نمي باشد"),
                                     QStringLiteral("نام پرينتر يك را انتخاب كنيد"), QStringLiteral(" تعداد چاپ پرينتر يك را وارد كنيد"),
                                     QStringLiteral("مقدار وارد شده خارج از رنچ تعيين شده مي باشد"),
                                     QStringLiteral("نام گزارش را انتخاب نمائيد."),
                                     QStringLiteral(" لطفا پورت صندوق پول را وارد كنيد"),
                                     QStringLiteral(" لطفا پورت صفحه نمايشگر را وارد كنيد"),
                                     QStringLiteral("لطفا پورت تــرازو را وارد كنيد"), kStationAdded}));
        // concat_ws skips NULLs, which would shift the parts unnoticed; columns that must be NULL
        // are therefore tested with IS NULL and appear as "t". The code is 2, the next after the
        // first station's 1.
        QCOMPARE(station(QStringLiteral("صندوق دو"),
                         QStringLiteral("concat_ws('|', Ch_Code, Ch_Ip, Ch_PcName, Ch_Place IS NULL, P1_IsActive, P1_Name, P1_Qty, "
                                        "P1_FileName, P2_IsActive, P2_Name IS NULL AND P2_Qty IS NULL, MoneyBox_Port, "
                                        "Display_IsActive, Display_Port IS NULL, Balance_Port)")),
                 QStringLiteral("2|192.168.1.10|POS2|t|t|Kitchen|100|Factor.fr3|f|t|COM1|f|t|COM14"));

        // Shown again for editing with its groups padded, its devices as stored.
        QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Name"), QStringLiteral("صندوق دو")));
        // The page's labels follow the current row of the station set, so Locate() must come
        // first. The display was switched off, so its label is empty.
        QCOMPARE(f->StationPage->L_Port[0]->text(), QStringLiteral("COM1"));
        QCOMPARE(f->StationPage->L_Port[1]->text(), QString());
        QString shownIp;
        // Both start with the opposite of what is expected, so a script step that did not run
        // would fail the checks.
        bool p1 = false, display = true;
        script.Clear();
        script.Do([&](QDialog& d) {
            TFPos_NE& g = dialog(d);
            shownIp = g.E_chIp->text();
            p1 = g.CH_P[0]->isChecked() && g.Co_PName[0]->currentText() == QLatin1String("Kitchen");
            display = g.Ch_Display->isChecked();
            click(g.B_Cancel);
        });
        QTest::keyClick(f->StationPage->Grid, Qt::Key_F4);
        QCOMPARE(shownIp, QStringLiteral("192.168.001.010"));
        QVERIFY(p1);
        QVERIFY(!display);
    }

    // Duplicates on create each show their message and the dialog again with the entries;
    // Cancel then writes nothing. Without the cashiers' heading nothing is created.
    void createDuplicates()
    {
        open();
        const int before = number(QStringLiteral("SELECT count(*) FROM dbo.Cash"));
        QStringList again;
        qxtest::DialogScript script;
        // Makes a script step for one attempt. Name, computer and address are copied into the
        // returned lambda because it runs after tryWith() has returned, when references to its
        // parameters would be dead; the rest is captured by reference and outlives the script.
        const auto tryWith = [&](const QString& name, const QString& pc, const QString& ip) {
            return [&, name, pc, ip](QDialog& d) {
                TFPos_NE& g = dialog(d);
                // The first dialog opens empty and records nothing. A reopened one records what it
                // holds before it is overwritten, which is the previous attempt.
                if (!g.E_ChName->text().isEmpty())
                    again << g.E_ChName->text() + u'|' + g.E_PCName->text() + u'|' + g.E_chIp->text();
                fillStation(g, name, pc, ip);
                click(g.B_Ok);
            };
        };
        // Each attempt clashes in one field only: the name, then the computer name, then the
        // address. The last one is typed padded and must still match the stored 192.168.1.10.
        script.Do(tryWith(QStringLiteral("صندوق يك"), QStringLiteral("NEW"), QStringLiteral("010.000.000.001")))  // ي ك folded
            .Accept()
            .Do(tryWith(QStringLiteral("صندوق سه"), QStringLiteral("pos1"), QStringLiteral("010.000.000.001")))  // case
            .Accept()
            .Do(tryWith(QStringLiteral("صندوق سه"), QStringLiteral("POS3"), QStringLiteral("192.168.001.010")))
            .Accept()
            .Do([&](QDialog& d) {
                again << dialog(d).E_ChName->text() + u'|' + dialog(d).E_PCName->text() + u'|' + dialog(d).E_chIp->text();
                click(dialog(d).B_Cancel);
            });
        click(f->StationPage->B_New);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        // The refusals share this phrase, so the filter drops the dialogs' own entries from the
        // list of texts.
        QCOMPARE(script.Texts().filter(QStringLiteral("امكان ثبت وجود ندارد")),
                 (QStringList{QStringLiteral("نام صندوق وارد شده تكراري مي باشد . امكان ثبت وجود ندارد"),
                              QStringLiteral("نام کامپيوتر ايستگاه فروش تکراري مي باشد . امكان ثبت وجود ندارد"),
                              QStringLiteral("آدرس شبكه وارد شده قبلا استفاده شده است . امكان ثبت وجود ندارد")}));
        QCOMPARE(again, (QStringList{QStringLiteral("صندوق يك|NEW|010.000.000.001"), QStringLiteral("صندوق سه|pos1|010.000.000.001"),
                                     QStringLiteral("صندوق سه|POS3|192.168.001.010")}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cash")), before);

        // Kept so that it can be put back. It must not be empty, or the later UPDATE would store
        // an empty heading instead of the former one.
        const QString heading = text(QStringLiteral("SELECT Acc_Cashier FROM dbo.AutoCode"));
        QVERIFY(!heading.isEmpty());
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Cashier = NULL"));
        script.Clear();
        // Name, computer and address are all free here, so the missing heading is the one thing
        // left to refuse. The dialog comes back after the message and is closed by Reject().
        script.Do(tryWith(QStringLiteral("صندوق سه"), QStringLiteral("POS3"), QStringLiteral("010.000.000.003")))
            .Accept()
            .Reject();
        click(f->StationPage->B_New);
        // Restored before the checks: a failing QVERIFY returns from the test at once and would
        // leave the later tests without the heading.
        w->year(QStringLiteral("UPDATE dbo.AutoCode SET Acc_Cashier = '%1'").arg(heading));
        QVERIFY(script.Texts().contains(QStringLiteral("براي تعريف صندوق ابتدا بايد سرفصل صندوق فروشگاهي را تعيين کنيد")));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cash")), before);
    }

    // Esc asks while the station's name holds text and leaves only on Yes; Enter in the
    // name keeps the focus while it is empty and moves on once it holds one.
    void leaving()
    {
        open();
        const int before = number(QStringLiteral("SELECT count(*) FROM dbo.Cash"));
        // Starts as false, so the test fails if the step that sets it is not reached.
        bool keptOnNo = false;
        QStringList focus;
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = dialog(d);
                  QTest::keyClick(g.E_ChName, Qt::Key_Return);
                  focus << g.focusWidget()->objectName();
                  press(g.E_ChName, Qt::Key_S, Qt::ControlModifier);  // refused: no name
                  type(g.E_ChName, QStringLiteral("صندوق رها"));
                  QTest::keyClick(g.E_ChName, Qt::Key_Return);
                  focus << g.focusWidget()->objectName();
                  // The first Esc is answered with No, so the dialog must still be visible right
                  // after it; the second is answered with Yes and closes it.
                  press(g.E_ChName, Qt::Key_Escape);
                  keptOnNo = g.isVisible();
                  press(g.E_ChName, Qt::Key_Escape);
              })
            .Accept()
            .Answer(mrNo)
            .Answer(mrYes);
        click(f->StationPage->B_New);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QVERIFY(keptOnNo);
        QCOMPARE(focus, (QStringList{QStringLiteral("E_ChName"), QStringLiteral("E_ChPlace")}));
        // The entry at 0 is the dialog itself. The two equal questions after the refusal show that
        // Esc asks again after a No.
        QCOMPARE(script.Texts().mid(1), (QStringList{QStringLiteral(" لطفا نام صندوق را وارد كنيد "), kMsgAskLeaveUnsaved,
                                                     kMsgAskLeaveUnsaved}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cash")), before);
    }

    // Edit: its own computer name and address pass; another station's computer name,
    // address or name is the duplicate message and the dialog again, Cancel leaves the
    // station as it was; a station deleted meanwhile is told and not written.
    void editStation()
    {
        open();
        QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Name"), QStringLiteral("صندوق دو")));
        qxtest::SaveScreenshot(*f, QStringLiteral("market-stations"));
        // The first station is followed by its id from here on, as the id stays the same whatever
        // the edits do to the name.
        const QString id = text(QStringLiteral("SELECT Ch_Id FROM dbo.Cash WHERE Ch_Name = 'صندوق يک'"));
        QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Id"), id.toInt()));
        qxtest::DialogScript script;
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = dialog(d);
                  g.E_ChPlace->setText(QStringLiteral("کنار در"));
                  // Switched on, given a port and switched off again, so that the saved row shows
                  // whether the port was really dropped.
                  flip(g.Ch_Display);
                  g.E_DPort->setCurrentIndex(2);
                  flip(g.Ch_Display);  // off again: its port emptied
                  press(g.L_Coustomer, Qt::Key_Return);  // Enter in the last field confirms
              })
            .Accept();
        click(f->StationPage->B_Edit);
        QCOMPARE(script.LastText(), QStringLiteral("اصلاح با موفقيت انجام شد"));
        // Joining with || turns NULL if one part is NULL, so the result also shows that the edit
        // stores 0 copies and an empty port, not NULLs. In createStation() the same port is NULL
        // after a create.
        QCOMPARE(station(QStringLiteral("صندوق يک"), QStringLiteral("Ch_Place || '|' || Ch_Ip || '|' || P1_Qty || '|' || Display_Port")),
                 QStringLiteral("کنار در|192.168.1.11|0|"));

        // Each row takes one value from the second station and keeps the first one's own for the
        // rest: its computer name in other case, its address, then its name. One message covers
        // all three.
        const QList<std::tuple<QString, QString, QString>> others = {
            {QStringLiteral("صندوق يک"), QStringLiteral("pos2"), QStringLiteral("192.168.001.011")},
            {QStringLiteral("صندوق يک"), QStringLiteral("POS1"), QStringLiteral("192.168.001.010")},
            {QStringLiteral("صندوق دو"), QStringLiteral("POS1"), QStringLiteral("192.168.001.011")},
        };
        for (const auto& [name, pc, ip] : others) {
            // The edit works on the current row, so the first station is selected again for each
            // round.
            QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Id"), id.toInt()));
            QString kept;
            script.Clear();
            script.Do([&](QDialog& d) {
                      fillStation(dialog(d), name, pc, ip);
                      click(dialog(d).B_Ok);
                  })
                .Accept()
                .Do([&](QDialog& d) {
                    kept = dialog(d).E_ChName->text() + u'|' + dialog(d).E_PCName->text() + u'|' + dialog(d).E_chIp->text();
                    click(dialog(d).B_Cancel);
                });
            click(f->StationPage->B_Edit);
            QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
            // The entry at 0 is the dialog; the message follows it.
            QCOMPARE(script.Texts().at(1), kStationDup);
            QCOMPARE(kept, name + u'|' + pc + u'|' + ip);
            QCOMPARE(station(QStringLiteral("صندوق يک"), QStringLiteral("Ch_PcName || '|' || Ch_Ip")), QStringLiteral("POS1|192.168.1.11"));
        }

        QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Id"), id.toInt()));
        script.Clear();
        script.Do([&](QDialog& d) {
                  // Deleted behind the open dialog. This removes the first station for good, so
                  // later tests work with the second one or with stations of their own.
                  w->year(QStringLiteral("DELETE FROM dbo.Cash WHERE Ch_Id = %1").arg(id));
                  click(dialog(d).B_Ok);
              })
            .Accept();
        click(f->StationPage->B_Edit);
        QCOMPARE(script.LastText(), kGone);
    }

    // Delete: refused while a retail invoice carries the station, done for a free one.
    void deleteStation()
    {
        open();
        const QString code = station(QStringLiteral("صندوق دو"), QStringLiteral("Ch_Code"));
        // The invoice carries just a number and the station's code, which is enough to block the
        // delete.
        w->year(QStringLiteral("INSERT INTO dbo.H_Ravudu (R_Nu, Cash_Code) VALUES (1, '%1')").arg(code));
        QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Code"), code));
        qxtest::DialogScript script;
        script.Answer(mrYes).Accept();
        QTest::keyClick(f->StationPage->Grid, Qt::Key_F3);
        QCOMPARE(script.Texts(), (QStringList{QStringLiteral("آيا مطمئن به حذف هستيد ؟"),
                                              QStringLiteral("فاكتوري با اين شماره صندوق ذخيره شده است . امكان حذف وجود ندارد")}));
        // With the invoice gone, the same station becomes free, so the two outcomes differ in that
        // one condition.
        w->year(QStringLiteral("DELETE FROM dbo.H_Ravudu"));
        script.Clear();
        script.Answer(mrYes).Accept();
        click(f->StationPage->B_Delete);
        QCOMPARE(script.LastText(), QStringLiteral("عمل حذف با موفقيت انجام شد"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cash WHERE Ch_Code = '%1'").arg(code)), 0);
    }

    // A station's card terminals: the banks still free offered, the add checks in order,
    // the two outcomes and a database error told with its number and message, remove after
    // the question; both lists read again after each.
    void terminals()
    {
        // Three accounts with a bank on each, and a station of its own, so the test does not
        // depend on those left by others. The conflict clause covers accounts that may already
        // exist.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('10100002', 'بانک يک'), ('10100003', 'بانک دو'), "
            "('10100004', 'بانک سه') ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) VALUES ('901', 'ملت', '10100002'), ('902', 'شهر', '10100003'), "
            "('903', 'سپه', '10100004');"
            "INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Ch_PcName, Ch_Ip) VALUES ('7', 'صندوق هفت', 'POS7', '10.0.0.7')"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("901,902"));  // the user sees two of the three banks
        open();
        QVERIFY(FDM2->MSCash.Locate(QStringLiteral("Ch_Code"), QStringLiteral("7")));
        QStringList banks, terminals, captions;
        QString errorText;
        qxtest::DialogScript script;
        // The whole visit runs in one step. The chain then answers eight boxes: no kind, no
        // connection, no address, added, database error, already bound, the question with Yes,
        // removed.
        script.Do([&](QDialog& d) {
                  TFPos_NE& g = dialog(d);
                  // There is nothing to confirm at the end: adding and removing are written at
                  // once, and closing with Cancel does not undo them, as the count at the end of
                  // the test shows.
                  QVERIFY(!g.B_Ok->isVisible());
                  captions << g.windowTitle() << g.L_ChCode->text() << g.L_ChName->text();
                  banks << qxtest::Column(g.MsBank, u"B_Code").join(u',');
                  click(g.B_Add);  // no kind
                  // Closes the list if it is dropped down, since an open popup would take the next
                  // click.
                  g.Cb_Kind->hidePopup();
                  g.Cb_Kind->setCurrentIndex(4);
                  click(g.B_Add);  // no connection
                  g.Cb_PortKind->hidePopup();
                  g.Cb_PortKind->setCurrentIndex(0);
                  // The captions depend on the connection chosen: address and port for the network
                  // here, COM port name and band further down.
                  captions << g.L_Addr->text() << g.L_Band->text();
                  click(g.B_Add);  // no address
                  g.E_Addr->setText(QStringLiteral("192.168.1.50"));
                  g.E_Band->setText(QStringLiteral("1024"));
                  click(g.B_Add);
                  // The bank just bound is no longer offered, so "901,902" becomes "902".
                  banks << qxtest::Column(g.MsBank, u"B_Code").join(u',');
                  terminals << qxtest::Column(g.MsP2P, u"KindCaption").join(u',') << qxtest::Column(g.MsP2P, u"PortKindCaption").join(u',');
                  // A successful add must empty the entries: no address and no kind selected,
                  // index -1.
                  captions << g.E_Addr->text() << QString::number(g.Cb_Kind->currentIndex());
                  qxtest::SaveScreenshot(g, QStringLiteral("market-terminals"));
                  // A band the table refuses: the database error with its number and message.
                  g.Cb_Kind->setCurrentIndex(0);
                  g.Cb_PortKind->setCurrentIndex(1);
                  captions << g.L_Addr->text() << g.L_Band->text();
                  g.E_Addr->setText(QStringLiteral("COM3"));
                  // Too large for the table's check, so the error comes from the database and not
                  // from the dialog's own checks.
                  g.E_Band->setText(QStringLiteral("70000"));
                  click(g.B_Add);
                  // Copied now, as the boxes that follow would replace the last text.
                  errorText = script.LastText();
                  // Bound meanwhile by another user: still offered here, refused by the server.
                  w->year(QStringLiteral("INSERT INTO dbo.Cash_P2P (Ch_Code, B_AccCode, P2P_Kind, P2P_PortKind) VALUES ('7', '10100003', 'PA', 'C')"));
                  // A band that is accepted, so that the binding made meanwhile is the sole reason
                  // left for a refusal.
                  g.E_Band->setText(QStringLiteral("19200"));
                  click(g.B_Add);
                  // Selects the terminal added through the dialog. After it is removed, the one
                  // inserted by SQL must remain in the list read again.
                  QVERIFY(g.MsP2P.Locate(QStringLiteral("B_AccCode"), QStringLiteral("10100002")));
                  click(g.B_Remove);
                  terminals << qxtest::Column(g.MsP2P, u"B_AccCode").join(u',');
                  click(g.B_Cancel);
              })
            .Accept().Accept().Accept().Accept().Accept().Accept().Answer(mrYes).Accept();
        click(f->StationPage->B_Terminals);
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
        QCOMPARE(captions, (QStringList{QStringLiteral("ارتباط با دستگاه کارتخوان"), QStringLiteral("7"), QStringLiteral("صندوق هفت"),
                                        QStringLiteral("آدرس IP  دستگاه پوز :"), QStringLiteral("پورت ارتباط با دستگاه :"),
                                        QString(), QStringLiteral("-1"),
                                        QStringLiteral("نام پورت COM :"), QStringLiteral("پهنای باند  :")}));
        QCOMPARE(banks, (QStringList{QStringLiteral("901,902"), QStringLiteral("902")}));
        // 23514 is the SQLSTATE of a violated check constraint. Only the start is compared, as the
        // server's own message follows it.
        QVERIFY2(errorText.startsWith(QStringLiteral("خطا در هنگام انجام عمليات در بانک اطلاعاتي\r\n23514\r\n")), qPrintable(errorText));
        QStringList texts = script.Texts();
        texts.removeFirst();
        QVERIFY2(texts.size() == 8, qPrintable(texts.join(u'|')));
        QCOMPARE(texts.mid(0, 4), (QStringList{QStringLiteral("نوع دستگاه را مشخص نمائید"), QStringLiteral("نوع ارتباط را مشخص نمائید"),
                                               QStringLiteral("پورت ارتباطی و یا Ip  دستگاه را وارد نمائید."),
                                               QStringLiteral("ثبت با موفقیت انجام شد.")}));
        // The entry at 4 is the database error already checked above, so the comparison goes round
        // it.
        QCOMPARE(texts.mid(5), (QStringList{QStringLiteral("بانک انتخاب شده قبلا ثبت شده."), QStringLiteral("آیا مطمئن به حذف هستید؟"),
                                            QStringLiteral("حذف با موفقیت انجام شد.")}));
        QCOMPARE(terminals, (QStringList{QStringLiteral("بانک ملت - پروتکل 3"), QStringLiteral("شبکه"), QStringLiteral("10100003")}));

        // Without the right to change stations: refused at the button and by the server.
        {
            qxtest::KeptSession kept;
            w->LoggedIn(QStringLiteral("5000"), {"FP_Cash.FA_View"});
            open();
            script.Clear();
            script.Accept();
            click(f->StationPage->B_Terminals);
            // The refusal is the sole text, so the terminals' dialog did not open at all.
            QCOMPARE(script.Texts(), QStringList{kOperationRefusal});
        }
        // A server session of a user holding the view right alone. It calls the procedures without
        // the screen, to show that the server refuses by itself, with 42501 for insufficient
        // privilege.
        auto viewer = w->UserSession(QStringLiteral("5302"), {QStringLiteral("800101")});
        QCOMPARE(raised([&] { viewer->ExecSQL(QStringLiteral("SELECT dbo.New_CashP2P('7', '10100002', 'MI', 'L', '1.1.1.1', NULL, true)")); }),
                 QStringLiteral("42501"));
        // The procedure is called once per row, so the terminal left over from above is needed:
        // with an empty table there would be no call to refuse.
        QCOMPARE(raised([&] { viewer->ExecSQL(QStringLiteral("SELECT dbo.Del_CashP2P(Chp2p_rID) FROM dbo.Cash_P2P")); }),
                 QStringLiteral("42501"));
        QCOMPARE(raised([&] { viewer->ExecSQL(QStringLiteral("DELETE FROM dbo.Cash_P2P")); }), QStringLiteral("42501"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cash_P2P")), 1);
    }

    // With the cashiers' right but not the stations': the stations are listed at opening,
    // their entry is refused, and so is the groups' entry; with the groups page's right
    // alone each command is refused at its key and calls nothing.
    void rights()
    {
        qxtest::KeptSession kept;
        // Guarantees at least one station, whatever the earlier tests have deleted; otherwise the
        // list could match the table with both at zero.
        w->year(QStringLiteral("INSERT INTO dbo.Cash (Ch_Code, Ch_Name, Ch_PcName, Ch_Ip) VALUES ('9', 'صندوق نه', 'POS9', '10.0.0.9')"));
        w->LoggedIn(QStringLiteral("5000"), {"FP_Cashier"});
        open();
        QCOMPARE(f->Pages->currentWidget(), f->StationPage);
        QCOMPARE(FDM2->MSCash.RecordCount(), number(QStringLiteral("SELECT count(*) FROM dbo.Cash")));
        QVERIFY(FDM2->MSCash.RecordCount() > 0);
        qxtest::DialogScript script;
        script.Accept().Accept();
        entry(TFMarket::EntStations);
        entry(TFMarket::EntGroups);
        // Two refusals and nothing else, after which the page shown at opening must still be the
        // current one.
        QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kOperationRefusal}));
        QCOMPARE(f->Pages->currentWidget(), f->StationPage);

        w->LoggedIn(QStringLiteral("5000"), {"FP_Group.FA_View"});
        open();
        entry(TFMarket::EntGroups);
        QCOMPARE(f->Pages->currentWidget(), f->GroupPage);
        const int before = number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup"));
        script.Clear();
        script.Accept().Accept().Accept();
        // The commands are run directly, so the check of the right is met in the command itself,
        // whichever key or button leads to it. Exactly three texts means that neither a dialog nor
        // the delete question came up.
        f->GroupPage->RunCommand(TListForm::CmdNew);
        f->GroupPage->RunCommand(TListForm::CmdEdit);
        f->GroupPage->RunCommand(TListForm::CmdDelete);
        QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kOperationRefusal, kOperationRefusal}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup")), before);

        // The stations' page with its open right alone: each command refused by its key.
        w->LoggedIn(QStringLiteral("5000"), {"FP_Cash.FA_View"});
        open();
        const int stations = number(QStringLiteral("SELECT count(*) FROM dbo.Cash"));
        script.Clear();
        script.Accept().Accept().Accept();
        // The keys only pick the command here, F2 for new, F4 for edit and F3 for delete; no key
        // event is sent.
        for (Qt::Key k : {Qt::Key_F2, Qt::Key_F4, Qt::Key_F3})
            f->StationPage->RunCommand(k == Qt::Key_F2 ? TListForm::CmdNew : k == Qt::Key_F4 ? TListForm::CmdEdit : TListForm::CmdDelete);
        QCOMPARE(script.Texts(), (QStringList{kOperationRefusal, kOperationRefusal, kOperationRefusal}));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.Cash")), stations);

        // The baskets' entry cannot be chosen in the branch edition (nor yet in any: its page
        // comes with the baskets).
        {
            qxtest::Kept<QString> edition(&TInstallation::AppExeName);
            // Set before open(), so the side bar is built under this edition.
            SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("branch"));
            open();
            QVERIFY(!(f->SideBar->item(TFMarket::EntBaskets)->flags() & Qt::ItemIsEnabled));
            // A click on a disabled entry must have no effect, so the stations stay on view.
            entry(TFMarket::EntBaskets);
            QCOMPARE(f->Pages->currentWidget(), f->StationPage);
        }
    }

    // The server: each procedure after its own right; the table written by them alone.
    void serverRights()
    {
        // A clerk who may create cashier groups and nothing more. The first call shows that the
        // session works, which gives the refusals below their meaning.
        auto clerk = w->UserSession(QStringLiteral("5301"), {QStringLiteral("800103"), QStringLiteral("80010301")});
        clerk->ExecSQL(QStringLiteral("SELECT dbo.New_CashierGroup('سرور', '1', '', 'P')"));
        QCOMPARE(number(QStringLiteral("SELECT count(*) FROM dbo.CashierGroup WHERE ChrG_Name = 'سرور'")), 1);
        const QString id = text(QStringLiteral("SELECT ChrG_Id FROM dbo.CashierGroup WHERE ChrG_Name = 'سرور'"));
        QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("SELECT dbo.Edit_CashierGroup(%1, 'x', '', '')").arg(id)); }), QStringLiteral("42501"));
        QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("SELECT dbo.Del_CashierGroup(%1)").arg(id)); }), QStringLiteral("42501"));
        // Creating is allowed to this clerk for kind 'P' only; the same procedure with 'R' needs
        // another right.
        QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("SELECT dbo.New_CashierGroup('R', '1', '', 'R')")); }), QStringLiteral("42501"));
        QCOMPARE(raised([&] { clerk->ExecSQL(QStringLiteral("UPDATE dbo.CashierGroup SET ChrG_Name = 'x'")); }), QStringLiteral("42501"));
        // Bad input is answered with a negative number, not an error: -5 for an id that does not
        // exist, -1 for a name of blanks. The screen turns success, such as 100, and failure into
        // its messages from these answers.
        QCOMPARE(number(QStringLiteral("SELECT dbo.Del_CashierGroup(-7)")), -5);
        QCOMPARE(number(QStringLiteral("SELECT dbo.New_CashierGroup(' ', '1', '', 'P')")), -1);
        // The check constraint holds even for the world's own connection. The group created above
        // ensures there is a row for the UPDATE to touch, without which the check would not be
        // tried.
        QCOMPARE(raised([&] { w->year(QStringLiteral("UPDATE dbo.CashierGroup SET ChrG_Kind = 'X'")); }), QStringLiteral("23514"));
    }
};

// The class with Q_OBJECT is declared in a .cpp file, so its generated moc code must be included
// after it; without that the test would not link.
QX_TEST_CLASS(TstMarket)
#include "tst_market.moc"
