// The retail options screen against the real server, driven by clicks and keys: the
// invoice page's lookups and buyer list, the print page's checks in order and what its save
// stores, the features page and the saved message by network role, the store cash boxes
// with a bank's card terminal, and the two scale barcode layouts read by the decoder.

#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UDM_Ravudu.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UScaleBarcode.h"
#include "core/USession.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Lines.h"
#include "ravudu/UOption_Ravudu.h"
#include "ravudu/UPosCash.h"
#include "core/URecord.h"
#include "tests/company/CompanyWorld.h"
#include "tests/company/WorldBuilder.h"
#include "tests/support/DialogScript.h"
#include "tests/support/LeaveDialog.h"
#include "tests/support/TestMain.h"
#include "tests/support/Typing.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStackedWidget>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Most tests match this text with startsWith, because the message can go on after it. Only a
// Standalone installation is expected to show it alone.
const QString kSaved = QStringLiteral("تغييرات مورد نظر اعمال شد.");
// Expected after kSaved and an empty line when the install role is NetworkServer; featuresPage
// puts the three parts together with "\r\n\r\n".
const QString kServerSentence = QStringLiteral("مديريت محترم : براي اعمال تغييرات لحاظ شده ، از سيستم هاي تحت شبکه بخواهيد");

void click(QWidget* w) { QTest::mouseClick(w, Qt::LeftButton); }
using qxtest::ClickMark;
using qxtest::TypeText;
// Brings a box to the wanted state through a real click. A click toggles, so it is sent only when
// the state differs. A failed QCOMPARE marks the test as failed but leaves just this helper, so
// the caller runs on.
void tick(QCheckBox* c, bool on)
{
    if (c->isChecked() != on)
        ClickMark(c);
    QCOMPARE(c->isChecked(), on);
}

}  // namespace

// One database, one login and two data modules serve all the tests, while init opens a new options
// window for each test or data row. Rows stay changed from one test to the next, so a test that
// depends on stored options first writes them with w->year and then opens the page, which reads
// them. invoicePage comes first and relies on the values from initTestCase.
class TstOptionRavudu : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    std::unique_ptr<qxtest::WorldBuilder> b;   // the warehouses and customers by tag
    std::unique_ptr<TFDM2> dm2;
    std::unique_ptr<TFDM_Ravudu> ravudu;
    QTemporaryDir reports;
    // QPointer turns null if the window is destroyed by something else. Deleting a null pointer
    // does nothing, so cleanup works whether or not the window outlived the test.
    QPointer<TFOption_Ravudu> f;

    QVariant value(const QString& sql) { return w->yearValue(sql); }
    // A database NULL becomes an empty string here. Where the difference matters, the tests use
    // value().isNull() or turn NULL into a word with coalesce in the query.
    QString text(const QString& sql) { return value(sql).toString(); }
    // Finds a page's button by name: the kind and the page's object name are joined, so "Apply" on
    // a page named P looks for B_Apply_P. The page's objectName is therefore part of the contract.
    QPushButton* button(const char* kind, QWidget* page)
    {
        return f->findChild<QPushButton*>(QStringLiteral("B_%1_%2").arg(QLatin1String(kind), page->objectName()));
    }
    // Clicks a page's tab (the page is read again).
    void page(QWidget* p)
    {
        QTabBar* bar = f->PageControl1->tabBar();
        const int i = f->PageControl1->indexOf(p);
        // A click on the tab that is already current changes nothing, so the page would not be
        // read again. Another tab is made current first: tab 1 if the wanted one is 0, otherwise
        // tab 0.
        if (f->PageControl1->currentIndex() == i)
            f->PageControl1->setCurrentIndex(i == 0 ? 1 : 0);
        // This click lands in the middle of the bar and may select some other tab, so the click
        // aimed at the wanted tab has to come after it.
        click(bar);  // the bar takes the focus
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(i).center());
        QCOMPARE(f->PageControl1->currentWidget(), p);
    }
    // Sends the key to the window itself and not to the box that has the focus. Tests of a box's
    // own keys call QTest::keyClick on that box.
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { QTest::keyClick(f, Qt::Key(k), m); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("optravudu"));
        // The customers under the company's party heading, before the small chart takes
        // the map's columns.
        b = std::make_unique<qxtest::WorldBuilder>(*w);
        b->Warehouse(QStringLiteral("101"), QStringLiteral("انبار یک"));
        b->Warehouse(QStringLiteral("901"), QStringLiteral("انبار مرجوعي"));
        b->Party(QStringLiteral("G1"), QStringLiteral("مشتري نقدي"));
        b->Party(QStringLiteral("G2"), QStringLiteral("بهرام"));
        w->Chart();
        w->LoggedIn(QStringLiteral("5000"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisBank, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisSandogh, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        // The slash at the end matters: printSave builds a file path by appending the bare file
        // name to ReportPath.
        SetAppPath(&TAppPaths::ReportPath, reports.path() + u'/');
        // Both accounts lie under heading 1010: 10100002 belongs to the bank and 10100001 to the
        // cash box. The pattern '1010____' matches eight-digit codes under that heading and makes
        // them leaves, which gives the two rows invoicePage counts. G2's code is assigned by the
        // builder, so it is filled in through %1, and later checks translate codes back to tags
        // with Tagged.
        w->year(QStringLiteral(
            "INSERT INTO dbo.Bank (B_Code, B_Name, B_Acc_Code) VALUES ('901', 'ملت', '10100002');"
            // A cash box whose account holds the bank heading's digits (10100001).
            "INSERT INTO dbo.Sandogh (S_Code, S_Name, S_Acc_Code) VALUES ('801', 'صندوق اصلي', '10100001');"
            "UPDATE dbo.Options_Ravudu SET A_DefCode = '101', SC_DefCode = '%1';"
            // The cash heading holds two leaves; the received-cheque heading none.
            "UPDATE dbo.AutoCode SET Acc_Sandogh = '1010', Acc_AsnadDaryafty = '2010';"
            "UPDATE dbo.Accounting_Code SET Can_Child = false WHERE Acc_Code LIKE '1010____'").arg(b->Code(QStringLiteral("G2"))));
        // The global pointer is set before DataModuleCreate runs, so code reached from there can
        // already use it. The same order is kept for the retail module, which is created second.
        dm2 = std::make_unique<TFDM2>();
        FDM2 = dm2.get();
        dm2->DataModuleCreate();
        ravudu = std::make_unique<TFDM_Ravudu>();
        FDM_Ravudu = ravudu.get();
        ravudu->DataModuleCreate();
    }
    void cleanupTestCase()
    {
        // The globals are cleared before their objects are destroyed, so they do not point at
        // freed modules. The rest goes in reverse order of creation, with the world last.
        FDM_Ravudu = nullptr;
        FDM2 = nullptr;
        ravudu.reset();
        dm2.reset();
        b.reset();
        w.reset();
    }
    void init()
    {
        f = new TFOption_Ravudu;
        f->show();
        // The tests click, move the focus and ask for visibility, so they wait until the window is
        // really on the screen.
        QVERIFY(QTest::qWaitForWindowExposed(f));
    }
    void cleanup()
    {
        delete f;
        f = nullptr;
        // featuresPage switches the role to Standalone. Putting it back here rather than in that
        // test also covers the case where a check fails half way, since cleanup runs then too.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
    }

    // The lookups offer what they may; a lookup cleared stores NULL; the save reloads the
    // session's copy; the buyer list follows a known letter and keeps what it shows else.
    void invoicePage()
    {
        // A new window opens on this page with its values loaded, so page() is not needed. The
        // defaults 101 and G2 come from the row written in initTestCase.
        QCOMPARE(f->PageControl1->currentWidget(), f->Tb_FactorOption);
        QCOMPARE(f->Lk_Anbar->count(), 1);  // 901 is no retail warehouse
        QCOMPARE(f->Lk_Anbar->KeyValue().toString(), QStringLiteral("101"));
        QCOMPARE(b->Tagged(f->Lk_Guys->KeyValue().toString()), QStringLiteral("G2"));
        QCOMPARE(f->MsSandoghAcc.RecordCount(), 2);
        QCOMPARE(f->MsCheqeAcc.RecordCount(), 1);  // 20100001 under 2010
        // Cancelling refills the lookups from the row; the buyer list keeps what it shows.
        QVERIFY(f->Lk_Guys->SetKeyValue(b->Code(QStringLiteral("G1"))));
        // Two unsaved changes are made before Ctrl+Z, and they end differently: the customer goes
        // back from G1 to the stored G2, while the buyer list stays on button 1.
        ClickMark(f->Rg_BuyerKind->Button(1));
        key(Qt::Key_Z, Qt::ControlModifier);
        QCOMPARE(b->Tagged(f->Lk_Guys->KeyValue().toString()), QStringLiteral("G2"));
        QCOMPARE(f->Rg_BuyerKind->ItemIndex(), 1);
        f->Lk_Anbar->setFocus();
        QTest::keyClick(f->Lk_Anbar, Qt::Key_Delete);
        // G1 is chosen again because the cancel above discarded the first choice. The save then
        // has one cleared lookup and one changed lookup to store.
        QVERIFY(f->Lk_Guys->SetKeyValue(b->Code(QStringLiteral("G1"))));
        qxtest::DialogScript script;
        // The answer is prepared before the click. A modal message keeps the click from returning
        // until it is closed, so a later call could not answer it.
        script.Accept();
        click(button("Apply", f->Tb_FactorOption));
        QVERIFY2(script.LastText().startsWith(kSaved), qPrintable(script.LastText()));
        QVERIFY(value(QStringLiteral("SELECT A_DefCode FROM dbo.Options_Ravudu")).isNull());
        QCOMPARE(b->Tagged(text(QStringLiteral("SELECT SC_DefCode FROM dbo.Options_Ravudu"))), QStringLiteral("G1"));
        // The same customer is checked in the table and in the session's copy; a save that wrote
        // the row without reloading the copy would fail here.
        QCOMPARE(b->Tagged(RetailOptions().SC_DefCode), QStringLiteral("G1"));

        w->year(QStringLiteral("UPDATE dbo.Options_Ravudu SET BuyerKind_DefShow = 'M'"));
        page(f->Tb_PrintOption);
        page(f->Tb_FactorOption);
        QCOMPARE(f->Rg_BuyerKind->ItemIndex(), 1);
        // 'X' matches no button. Button 2 is clicked so that the shown choice differs from the
        // earlier 1; after the page is read again it is still 2, so an unknown letter leaves the
        // list alone.
        w->year(QStringLiteral("UPDATE dbo.Options_Ravudu SET BuyerKind_DefShow = 'X'"));
        ClickMark(f->Rg_BuyerKind->Button(2));
        page(f->Tb_PrintOption);
        page(f->Tb_FactorOption);
        QCOMPARE(f->Rg_BuyerKind->ItemIndex(), 2);
        // Catches messages the test did not prepare for, which the checks on single texts would
        // miss.
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The checks of the print page in order, each with its text and the copy's tab.
    void printChecks_data()
    {
        // "step" picks the case in printChecks that builds the faulty input. "tab" is the
        // zero-based tab of the copy at fault, so copy 3 is 2, and -1 marks a check that belongs
        // to no copy.
        QTest::addColumn<int>("step");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("tab");
        QTest::newRow("copy 1 without a report") << 0 << "نام گزارش را مشخص نمائيد." << 0;
        QTest::newRow("copy 2 without a printer") << 1 << "چاپگر مورد نظر را انتخاب نمائيد." << 1;
        QTest::newRow("copy 1 without a count") << 2 << "تعداد چاپ را مشخص نمائيد." << 0;
        QTest::newRow("copy 3 without a count") << 3 << "تعداد چاپ را مشخص نمائيذ." << 2;
        QTest::newRow("top slogan, no motto") << 4 << "شعار بالاي صفحه را وارد نمائيد." << -1;
        QTest::newRow("bottom slogan, no motto") << 5 << "شعار پائين صفحه را وارد نمائيد." << -1;
        QTest::newRow("display without a port") << 6 << "نام پورت نمايشگر را وارد نمائيد." << -1;
        QTest::newRow("scale without a port") << 7 << "نام پورت ترازو را وارد نمائيد." << -1;
    }
    void printChecks()
    {
        QFETCH(int, step);
        QFETCH(QString, message);
        QFETCH(int, tab);
        // Everything is switched off before the page is opened, so each data row starts from empty
        // copies and mottos, whatever an earlier test stored. The final query also relies on these
        // false values.
        w->year(QStringLiteral("UPDATE dbo.Options_Ravudu SET Fp1_IsAvtive = false, Fp2_IsActive = false, "
                               "Fp3_IsAvtive = false, DisplayIsActive = false, BalanceIsConnect = false, "
                               "Top_Motto = NULL, Bottom_Motto = NULL"));
        page(f->Tb_PrintOption);
        // Copy i made whole (or up to the step's gap).
        auto copy = [&](int i, bool file, bool printer, int count) {
            // The copy's tab is shown first, since a click needs a visible box. The tick comes
            // before the fields because they are disabled, and the count is 0, while a copy is
            // unticked.
            f->PcCopies->setCurrentIndex(i);
            tick(f->Ch_Fp[i], true);
            if (file)
                f->E_FpFile[i]->setText(QStringLiteral("Factor.fr3"));
            if (printer)
                f->Cb_FpPrinter[i]->setCurrentText(QStringLiteral("POS-80"));
            f->Se_FpCount[i]->setValue(count);
        };
        // Steps 0 to 3 leave out one thing: step 1, for example, gives copy 2 a report and a count
        // of 1 but no printer. Steps 4 and 5 use a complete copy so that the copy checks pass and
        // the motto check is reached. Steps 6 and 7 tick no copy at all.
        switch (step) {
        case 0: copy(0, false, true, 1); break;
        case 1: copy(1, true, false, 1); break;
        case 2: copy(0, true, true, 0); break;
        case 3: copy(2, true, true, 0); break;
        case 4: copy(0, true, true, 1); f->PcCopies->setCurrentIndex(0); tick(f->Ch_MtTop[0], true); break;
        case 5: copy(1, true, true, 1); f->PcCopies->setCurrentIndex(1); tick(f->Ch_MtBottom[1], true); break;
        case 6: tick(f->Ch_Display, true); break;
        case 7: tick(f->Ch_Balance, true); break;
        }
        // Moves to a different tab before saving: 0 becomes 1, 1 becomes 2 and 2 becomes 0.
        // Without this the later tab check could pass although the save moved nothing.
        if (tab >= 0)
            f->PcCopies->setCurrentIndex((tab + 1) % 3);  // the check goes back to the copy's tab
        qxtest::DialogScript script;
        script.Accept();
        key(Qt::Key_S, Qt::ControlModifier);
        // The whole list is compared, so exactly one message may appear: the first failed check
        // ends the save.
        QCOMPARE(script.Texts(), QStringList{message});
        if (tab >= 0)
            QCOMPARE(f->PcCopies->currentIndex(), tab);
        // All five switches were stored as false at the start, and the page had at least one
        // ticked. A true result here would mean that the refused save still wrote to the row.
        QVERIFY(!text(QStringLiteral("SELECT coalesce(Fp1_IsAvtive, false) OR coalesce(Fp2_IsActive, false) "
                                     "OR coalesce(Fp3_IsAvtive, false) OR DisplayIsActive OR BalanceIsConnect "
                                     "FROM dbo.Options_Ravudu")).startsWith(u't'));
    }

    // What the print page stores: an unticked copy, an inactive copy's flags, an unticked
    // display's text, no print output, a report chosen in the file dialog.
    void printSave()
    {
        // Copy 1 is inactive but has its three flags set, copy 2 is complete and active, and the
        // display is on. Each of them is a stored state that the save is expected to reduce.
        w->year(QStringLiteral(
            "UPDATE dbo.Options_Ravudu SET Fp1_IsAvtive = false, Fp1_PrintTitle = true, Fp1_MT_Top = true, "
            "Fp1_MT_Bottom = true, Fp2_IsActive = true, Fp2_FileName = 'Two.fr3', Fp2_PrinterName = 'POS-80', "
            "Fp2_NuOfPrint = 2, Fp3_IsAvtive = false, DisplayIsActive = true, DisplayPortName = 'COM3', "
            "CoEnNameDispaly = 'WELCOME', PrinterOutput = 'S', Top_Motto = 'خوش آمديد'"));
        page(f->Tb_PrintOption);
        // The stored flag is true, yet it shows unticked because its copy is inactive. Saving the
        // page therefore turns the stored flag to false.
        QVERIFY(!f->Ch_PrintTitle[0]->isChecked());
        QCOMPARE(f->E_FpFile[1]->text(), QStringLiteral("Two.fr3"));
        QCOMPARE(f->Rg_PrinterOutput->ItemIndex(), 1);
        f->PcCopies->setCurrentIndex(1);
        // Unticking disables the copy's fields and sets the count to 0, which is where the
        // expected NULL, NULL and 0 for copy 2 come from.
        tick(f->Ch_Fp[1], false);
        QVERIFY(!f->E_FpFile[1]->isEnabled());
        QCOMPARE(f->Se_FpCount[1]->value(), 0);
        tick(f->Ch_Display, false);
        QVERIFY(!f->Cb_DisplayPort->isEnabled());
        // Copy 3 takes a report from the file dialog: only its name is kept.
        QFile report(AppPaths().ReportPath + QStringLiteral("Receipt.fr3"));
        QVERIFY(report.open(QIODevice::WriteOnly));
        report.close();
        f->PcCopies->setCurrentIndex(2);
        tick(f->Ch_Fp[2], true);
        qxtest::DialogScript script;
        // This runs while the file dialog is open. QFileDialog::accept is protected, so it is
        // called by name through the meta-object system.
        script.Do([&](QDialog& d) {
            auto& fd = static_cast<QFileDialog&>(d);
            QCOMPARE(QDir(fd.directory()).absolutePath(), QDir(AppPaths().ReportPath).absolutePath());
            fd.selectFile(report.fileName());
            QMetaObject::invokeMethod(&fd, "accept");
        });
        f->E_FpFile[2]->setFocus();
        QTest::keyClick(f->E_FpFile[2], Qt::Key_Insert);
        QCOMPARE(f->E_FpFile[2]->text(), QStringLiteral("Receipt.fr3"));
        // The blanks around the name are there on purpose: the stored value is expected to be
        // "Kitchen".
        f->Cb_FpPrinter[2]->setCurrentText(QStringLiteral(" Kitchen "));
        f->Se_FpCount[2]->setValue(3);
        // No output is chosen at all. The stored 'S' must survive, so the save leaves the old
        // letter in place instead of writing an empty one.
        f->Rg_PrinterOutput->SetItemIndex(-1);
        script.Accept();
        click(button("Apply", f->Tb_PrintOption));
        QVERIFY2(script.LastText().startsWith(kSaved), qPrintable(script.LastText()));
        // concat_ws skips NULL, which would shift the later parts, so columns that may be NULL are
        // replaced by the word. Read in groups: copy 1 is f|f|f|f, copy 2 is f|NULL|NULL|0, copy 3
        // is t|Receipt.fr3|Kitchen|3. The display loses its port but keeps WELCOME, and the output
        // stays S.
        QCOMPARE(text(QStringLiteral(
                     "SELECT concat_ws('|', Fp1_IsAvtive, Fp1_PrintTitle, Fp1_MT_Top, Fp1_MT_Bottom, Fp2_IsActive, "
                     "coalesce(Fp2_FileName, 'NULL'), coalesce(Fp2_PrinterName, 'NULL'), Fp2_NuOfPrint, Fp3_IsAvtive, "
                     "Fp3_FileName, Fp3_PrinterName, Fp3_NuOfPrint, DisplayIsActive, coalesce(DisplayPortName, 'NULL'), "
                     "CoEnNameDispaly, PrinterOutput) FROM dbo.Options_Ravudu")),
                 QStringLiteral("f|f|f|f|f|NULL|NULL|0|t|Receipt.fr3|Kitchen|3|f|NULL|WELCOME|S"));
    }

    // The display text takes Latin letters, digits and a few signs: no blank, no Persian.
    void displayTextCharacters()
    {
        page(f->Tb_PrintOption);
        tick(f->Ch_Display, true);
        // An earlier test stores a display text, so the box is emptied before typing.
        f->E_DisplayText->clear();
        f->E_DisplayText->setFocus();
        QTest::keyClicks(f->E_DisplayText, QStringLiteral("Shop 1_#"));
        // keyClicks works from key codes for Latin characters, so the Persian letter is sent as an
        // event that carries its own text. Of "Shop 1_#" and this letter, only "Shop1_#" stays:
        // the blank and the letter are dropped.
        QTest::sendKeyEvent(QTest::Click, f->E_DisplayText, Qt::Key_unknown, QStringLiteral("س"), Qt::NoModifier);
        QCOMPARE(f->E_DisplayText->text(), QStringLiteral("Shop1_#"));
    }

    // The features page: a stored rounding loads and saves back unchanged; the first number
    // beyond its range is refused; the switches of Options written; the saved message by role.
    void featuresPage()
    {
        w->year(QStringLiteral("UPDATE dbo.Options_Ravudu SET AutoTakhfifRndValue = 3, AutoTakhfifRndKind = 'D', "
                               "NuRavuduDailyRefrence = 5, CashBeginTime = '08:00'"));
        page(f->Tb_Emkanat);
        // The button is checked by its label and not by its index, which ties the stored 3 to
        // "below 1000" and, on the next line, 'D' to rounding down.
        QCOMPARE(f->Rg_RndValue->Button(f->Rg_RndValue->ItemIndex())->text(), QStringLiteral("ارقام کمتر از 1000 رند شوند"));
        QCOMPARE(f->Rg_RndKind->Button(f->Rg_RndKind->ItemIndex())->text(), QStringLiteral("به پایین رند شوند"));
        qxtest::DialogScript script;
        f->E_FirstNumber->setFocus();
        f->E_FirstNumber->selectAll();
        // The limit is tested from both sides: 1000001 is refused and the table keeps 5, while
        // 1000000 is accepted further down, so the upper bound itself is allowed.
        QTest::keyClicks(f->E_FirstNumber, QStringLiteral("1000001"));
        script.Accept();
        click(button("Apply", f->Tb_Emkanat));
        QCOMPARE(script.LastText(), QStringLiteral("عدد وارد شده به عنوان شماره فاكتور قابل قبول نيست"));
        QCOMPARE(value(QStringLiteral("SELECT NuRavuduDailyRefrence FROM dbo.Options_Ravudu")).toInt(), 5);

        f->E_FirstNumber->selectAll();
        QTest::keyClicks(f->E_FirstNumber, QStringLiteral("1000000"));
        tick(f->Ch_AlertMojodi, true);
        tick(f->Ch_AlertPrice, false);
        ClickMark(f->Rg_NotFound->Button(1));
        // The role is set just before the save, because the text of the saved message depends on
        // it.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::NetworkServer);
        script.Accept();
        click(button("Apply", f->Tb_Emkanat));
        QVERIFY(script.LastText().startsWith(kSaved + QStringLiteral("\r\n\r\n") + kServerSentence));
        // The rounding comes back as 3 and D although nobody touched it on the page. The time was
        // stored as 08:00 and is printed by the server with seconds.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', NuRavuduDailyRefrence, RndAfterCalcAutoTakhfif, AutoTakhfifRndValue, "
                                     "AutoTakhfifRndKind, CashBeginTime) FROM dbo.Options_Ravudu")),
                 QStringLiteral("1000000|t|3|D|08:00:00"));
        // These three switches live in dbo.Options, not in dbo.Options_Ravudu, so one save of this
        // page has to write both tables.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', RPBarcode_AlertOnMojodi, RPBarcode_AlertOnPrice, "
                                     "RP_SingleErrorOnNotFindBarcode) FROM dbo.Options")),
                 QStringLiteral("t|f|t"));
        // The window stays open while the role changes, so the message must follow the role at the
        // time of saving. Here the whole text is compared, which rules out the server sentence.
        SetInstallationValue(&TInstallation::InstallRole, TInstallRole::Standalone);
        script.Accept();
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.LastText(), kSaved);
    }

    // The store cash boxes: a bank with a terminal of kind MI on the network from the bank
    // tab, a cash box from the other; a listed account offered no more and refused by the
    // server when added twice; the edit of a bank row and of a cash box; a delete; a
    // failing procedure's text.
    void cashBoxes()
    {
        // The list of store cash boxes is in CashSandogh, but the card terminal's settings are
        // columns of the Bank row. Both are cleared so that the one bank is offered again without
        // a terminal.
        w->year(QStringLiteral("DELETE FROM dbo.CashSandogh; UPDATE dbo.Bank SET TB_IsPos2PCActive = false, "
                               "TB_Pos2PcKind = NULL, TB_Pos2PCPortKind = NULL, TB_Pos2PCAddr = NULL"));
        page(f->Tb_CashSandogh);
        qxtest::DialogScript script;
        f->GridCash->setFocus();
        key(Qt::Key_F2);
        QVERIFY(f->PanelSelect->isVisible());
        // While the selection panel is open, the page tabs are off, so the user cannot leave with
        // a half-made entry.
        QVERIFY(!f->PageControl1->tabBar()->isEnabled());
        QCOMPARE(f->MsBank.RecordCount(), 1);
        QCOMPARE(f->E_BankAlias->text(), QStringLiteral("ملت"));
        QCOMPARE(f->Cb_PosKind->count(), 8);
        tick(f->Ch_Pos, true);
        // Kinds are chosen by their stored code instead of their position, so the order of the
        // list may change without breaking the test.
        f->Cb_PosKind->setCurrentIndex(f->Cb_PosKind->findData(QStringLiteral("MI")));
        f->Cb_PortKind->setCurrentIndex(f->Cb_PortKind->findData(QStringLiteral("C")));
        QCOMPARE(f->L_PosAddr->text(), QStringLiteral("پورت ارتباط :"));
        f->Cb_PortKind->setCurrentIndex(f->Cb_PortKind->findData(QStringLiteral("L")));
        QCOMPARE(f->L_PosAddr->text(), ui::RightToLeft(QStringLiteral("IP دستگاه:")));
        // The address is still empty, so the save is refused and the panel stays open. After the
        // address is filled in, the same key saves and closes it.
        script.Accept();
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.LastText(), QStringLiteral("پورت مربوط به دستگاه کارت خوان را مشخص نمائيد."));
        f->E_PosAddr->setText(QStringLiteral("10.0.0.7"));
        key(Qt::Key_S, Qt::ControlModifier);
        QVERIFY(!f->PanelSelect->isVisible());
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', TB_IsPos2PCActive, TB_Pos2PcKind, TB_Pos2PCPortKind, TB_Pos2PCAddr) "
                                     "FROM dbo.Bank WHERE B_Code = '901'")),
                 QStringLiteral("t|MI|L|10.0.0.7"));

        // The bank is offered no more; the cash box is, on the other tab (Ctrl+2 on the pad).
        key(Qt::Key_F2);
        QCOMPARE(f->MsBank.RecordCount(), 0);
        QTest::keyClick(f, Qt::Key_2, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(f->PcSelect->currentWidget(), f->Tb_SelectSandogh);
        QCOMPARE(f->E_SandoghAlias->text(), QStringLiteral("صندوق اصلي"));
        // Meanwhile another workstation lists it: the server refuses the second.
        w->year(QStringLiteral("SELECT dbo.New_CashSandogh('10100001', 'دیگری', true)"));
        // The panel filled its list before the other row was added, so it still offers account
        // 10100001. Only the server can notice the duplicate, and the panel stays open after its
        // refusal.
        script.Accept();
        key(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(script.LastText(), QStringLiteral("کد وارد شده تکراري مي باشد."));
        QVERIFY(f->PanelSelect->isVisible());
        // With the panel open, Esc closes just the panel. Without it, the same key closes the
        // window, as escapeCloses checks.
        key(Qt::Key_Escape);
        QVERIFY(!f->PanelSelect->isVisible());
        QVERIFY(f->isVisible());
        w->year(QStringLiteral("DELETE FROM dbo.CashSandogh WHERE Cs_AccCode = '10100001'"));
        key(Qt::Key_F2);
        QTest::keyClick(f, Qt::Key_2, Qt::ControlModifier);
        ClickMark(f->Rg_SandoghActive->Button(1));
        key(Qt::Key_S, Qt::ControlModifier);
        // Ordering by the row number gives the order of insertion, bank first. Joining with ||
        // prints a boolean as true or false, whereas concat_ws in the other queries prints t or f.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Cs_AccCode || ':' || Cs_Alias || ':' || Cs_IsActive, ',' ORDER BY Cs_RowID) "
                                     "FROM dbo.CashSandogh")),
                 QStringLiteral("10100002:ملت:true,10100001:صندوق اصلي:false"));

        // Editing the bank row shows its terminal; unticked it writes 0 and three NULLs.
        QVERIFY(f->MsCashSandogh.Locate(u"Cs_AccCode", QStringLiteral("10100002")));
        // The function runs while the edit dialog is open, which F4 below triggers. The Accept
        // chained after it answers the success message that follows.
        script.Do([](QDialog& d) {
            QCOMPARE(d.windowTitle(), QStringLiteral("اصلاح صندوق هاي فروشگاه"));
            auto* panel = d.findChild<QGroupBox*>(QStringLiteral("Panel1"));
            auto* link = d.findChild<QCheckBox*>(QStringLiteral("Rz_Pos2PCActive"));
            auto* kind = d.findChild<QComboBox*>(QStringLiteral("Rz_PcKind"));
            auto* port = d.findChild<QLineEdit*>(QStringLiteral("Cx_PcPort"));
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("Cx_Name"));
            QVERIFY(panel && link && kind && port && name);
            QVERIFY(!panel->isHidden());
            QVERIFY(link->isChecked());
            QCOMPARE(kind->currentData().toString(), QStringLiteral("MI"));
            QCOMPARE(port->text(), QStringLiteral("10.0.0.7"));
            tick(link, false);
            name->selectAll();
            TypeText(name, QStringLiteral("بانک ملت"));
            click(d.findChild<QPushButton*>(QStringLiteral("B_Ok")));
        }).Accept();
        key(Qt::Key_F4);
        QCOMPARE(script.LastText(), QStringLiteral("تغييرات بدرستي انجام شد."));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', TB_IsPos2PCActive, coalesce(TB_Pos2PcKind, 'NULL'), "
                                     "coalesce(TB_Pos2PCPortKind, 'NULL'), coalesce(TB_Pos2PCAddr, 'NULL')) "
                                     "FROM dbo.Bank WHERE B_Code = '901'")),
                 QStringLiteral("f|NULL|NULL|NULL"));
        QCOMPARE(text(QStringLiteral("SELECT Cs_Alias FROM dbo.CashSandogh WHERE Cs_AccCode = '10100002'")),
                 QStringLiteral("بانک ملت"));

        // A cash box whose account holds the bank heading's digits is no bank account.
        w->year(QStringLiteral("UPDATE dbo.Bank SET TB_Pos2PcKind = 'PA'"));
        QVERIFY(f->MsCashSandogh.Locate(u"Cs_AccCode", QStringLiteral("10100001")));
        // The bank row was just given the kind 'PA' as a marker. This dialog has its terminal
        // frame hidden, and saving it must leave that marker alone.
        script.Do([](QDialog& d) {
            QVERIFY(d.findChild<QGroupBox*>(QStringLiteral("Panel1"))->isHidden());
            auto* active = d.findChild<QRadioButton*>(QStringLiteral("Rz_Active"));
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("Rz_NotActive"))->isChecked());
            ClickMark(active);
            QVERIFY(active->isChecked());
            click(d.findChild<QPushButton*>(QStringLiteral("B_Ok")));
        }).Accept();
        click(f->B_Edit);
        // B_Code and the kind are joined, so "901PA" means the marker survived the edit of the
        // cash box.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(B_Code || TB_Pos2PcKind, ',') FROM dbo.Bank")), QStringLiteral("901PA"));
        QVERIFY(value(QStringLiteral("SELECT Cs_IsActive FROM dbo.CashSandogh WHERE Cs_AccCode = '10100001'")).toBool());

        // Deleting a free row.
        QVERIFY(f->MsCashSandogh.Locate(u"Cs_AccCode", QStringLiteral("10100001")));
        // Two dialogs come one after the other: the question, answered with yes, and then the
        // success message.
        script.Answer(mrYes).Accept();
        key(Qt::Key_F3);
        QCOMPARE(script.LastText(), QStringLiteral("حذف حساب با موفقيت انجام شد."));
        QCOMPARE(value(QStringLiteral("SELECT count(*) FROM dbo.CashSandogh")).toInt(), 1);

        // A procedure that fails: the insert-failed text, the error's number and the server's message.
        w->year(QStringLiteral("ALTER TABLE dbo.CashSandogh ADD CONSTRAINT CK_Test_Alias CHECK (Cs_Alias <> 'خطا')"));
        click(f->B_New);
        QTest::keyClick(f, Qt::Key_2, Qt::ControlModifier);
        f->E_SandoghAlias->setText(QStringLiteral("خطا"));
        script.Accept();
        click(f->B_SelectSave);
        // The constraint is dropped before the checks, because a failed check leaves the test at
        // once and would leave the constraint in the shared database.
        w->year(QStringLiteral("ALTER TABLE dbo.CashSandogh DROP CONSTRAINT CK_Test_Alias"));
        // 23514 is PostgreSQL's code for a violated check constraint. The constraint's name
        // appears in lower case in the server's text because it was created without quotes.
        QVERIFY2(script.LastText().startsWith(kMsgInsertFailed + QStringLiteral("\r\n23514\r\n")), qPrintable(script.LastText()));
        QVERIFY(script.LastText().contains(QStringLiteral("ck_test_alias")));
        QVERIFY(f->PanelSelect->isVisible());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The cash box's dialog by itself, for a bank account: the alias required, then the
    // port while the card reader is linked; the reader's boxes only while the link is ticked
    // (unticking clears them); the port's caption by the link's kind; Enter in a box and
    // Ctrl+S confirm nothing; Enter on OK stores what was entered. Cancel and Esc give
    // nothing back; without a bank the reader's frame is hidden and its port not asked.
    void cashBoxDialog()
    {
        qxtest::DialogScript script;
        // Kept constant so that r can be set back to it for the cancel and Esc passes. It holds no
        // terminal fields, so the card link starts unticked.
        const TRecord shown{{QStringLiteral("Cs_Alias"), QString()}, {QStringLiteral("Cs_IsActive"), false}};
        TRecord r = shown;
        script.Do([](QDialog& d) {
            QApplication::setActiveWindow(&d);
            auto* name = d.findChild<QLineEdit*>(QStringLiteral("Cx_Name"));
            auto* link = d.findChild<QCheckBox*>(QStringLiteral("Rz_Pos2PCActive"));
            auto* kind = d.findChild<QComboBox*>(QStringLiteral("Rz_PcKind"));
            auto* type = d.findChild<QComboBox*>(QStringLiteral("Cx_Type"));
            auto* portLabel = d.findChild<QLabel*>(QStringLiteral("L_PcPort"));
            auto* port = d.findChild<QLineEdit*>(QStringLiteral("Cx_PcPort"));
            auto* ok = d.findChild<QPushButton*>(QStringLiteral("B_Ok"));
            QVERIFY(name && link && kind && type && portLabel && port && ok);
            QCOMPARE(d.focusWidget(), name);
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("Rz_NotActive"))->isChecked());
            QVERIFY(!link->isChecked() && !port->isEnabled() && !kind->isEnabled());
            // The alias is empty, so OK brings up the first refusal and the focus must return to
            // the alias box. The second refusal comes later, when the link is ticked but the port
            // is empty.
            click(ok);
            QCOMPARE(d.focusWidget(), name);
            TypeText(name, QStringLiteral("صندوق ۱"));
            QTest::keyClick(name, Qt::Key_Return);   // Enter in a box: nothing
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);   // nor Ctrl+S
            QVERIFY(d.isVisible());
            ClickMark(d.findChild<QRadioButton*>(QStringLiteral("Rz_Active")));
            tick(link, true);
            QVERIFY(port->isEnabled() && kind->isEnabled() && type->isEnabled());
            kind->setCurrentIndex(2);
            type->setCurrentIndex(0);
            QCOMPARE(portLabel->text(), ui::RightToLeft(QStringLiteral("IP دستگاه:")));
            type->setCurrentIndex(1);
            QCOMPARE(portLabel->text(), QStringLiteral("پورت ارتباط :"));
            qxtest::SaveScreenshot(d, QStringLiteral("pos-cash-dialog"));
            click(ok);
            QCOMPARE(d.focusWidget(), port);
            QTest::keyClicks(port, QStringLiteral("COM3"));
            // Unticking and ticking again must empty both lists and the port, so everything is
            // entered a second time below before OK is pressed.
            tick(link, false);
            tick(link, true);
            QCOMPARE(kind->currentIndex(), -1);
            QCOMPARE(type->currentIndex(), -1);
            QVERIFY(port->text().isEmpty());
            kind->setCurrentIndex(2);
            type->setCurrentIndex(1);
            QTest::keyClicks(port, QStringLiteral("COM3"));
            ok->setFocus();
            // Enter counts only while OK has the focus; the same key in the alias box left the
            // dialog open.
            QTest::keyClick(ok, Qt::Key_Return);
        }).Accept().Accept();
        QVERIFY(AskPosCash(nullptr, true, r));
        // The script also records the cash box dialog itself, so the list is narrowed to message
        // boxes by class name before the two refusals are compared in order.
        QStringList refusals;
        for (const auto& shownDialog : script.ShownDialogs())
            if (shownDialog.className == QLatin1String("TMsgDlgForm"))
                refusals << shownDialog.text;
        QCOMPARE(refusals, (QStringList{QStringLiteral("نام مستعار حساب مورد نظر را وارد نمائيد."),
                                        QStringLiteral("پورت مربوط به دستگاه کارت خوان را مشخص نمائيد.")}));
        QVERIFY(script.Unexpected().isEmpty());
        // The lists give back codes, not positions: index 2 of the kinds is AP and index 1 of the
        // link types is C. The booleans come out as the words true and false.
        QCOMPARE(r.Value(u"Cs_Alias").toString() + u'|' + r.Value(u"Cs_IsActive").toString() + u'|' +
                     r.Value(u"TB_IsPos2PCActive").toString() + u'|' + r.Value(u"TB_Pos2PcKind").toString() + u'|' +
                     r.Value(u"TB_Pos2PCPortKind").toString() + u'|' + r.Value(u"TB_Pos2PCAddr").toString(),
                 QStringLiteral("صندوق ۱|true|true|AP|C|COM3"));
        // Left by cancel or Esc: nothing given back, the record as it was.
        for (bool esc : {false, true}) {
            script.Clear();
            r = shown;
            // -1 is neither of the expected results, so a dialog that did not open would be
            // noticed in the comparison below.
            int result = -1;
            script.Do([&](QDialog& d) {
                QTest::keyClicks(d.findChild<QLineEdit*>(QStringLiteral("Cx_Name")), QStringLiteral("x"));
                result = qxtest::LeaveDialog(d, esc);
            });
            QVERIFY(!AskPosCash(nullptr, true, r));
            // The two ways out end with different codes, mrAbort for Esc and Rejected for cancel,
            // but AskPosCash returns false for both and the typed "x" does not reach the record.
            QCOMPARE(result, esc ? int(mrAbort) : int(QDialog::Rejected));
            QCOMPARE(r.Value(u"Cs_Alias").toString(), QString());
            QVERIFY(script.Unexpected().isEmpty());
        }
        // No bank: the frame hidden, no port asked; active unless the record says otherwise.
        script.Clear();
        // This record has no Cs_IsActive at all, which must show as active, unlike the explicit
        // false used above.
        r = TRecord{{QStringLiteral("Cs_Alias"), QStringLiteral("صندوق")}};
        script.Do([](QDialog& d) {
            QVERIFY(d.findChild<QGroupBox*>(QStringLiteral("Panel1"))->isHidden());
            QVERIFY(d.findChild<QRadioButton*>(QStringLiteral("Rz_Active"))->isChecked());
            click(d.findChild<QPushButton*>(QStringLiteral("B_Ok")));
        });
        QVERIFY(AskPosCash(nullptr, false, r));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The weighed-item layout saved from the page is what the decoder reads; unticked, the
    // page's fields are off and the save still writes them; the aggregate layout is 'RD'.
    void layouts()
    {
        page(f->TB_BAB_OPtions);
        tick(f->Ch_BabActive, true);
        // Positions count from 1. In 2123450012503 the 2 is the prefix, places 2 to 6 give the
        // code 12345, places 8 and 9 give the whole part 01, and places 10 to 12 give the fraction
        // 250, so the weight is 1.25.
        const std::pair<const char*, int> values[] = {{"BAB_ScalePerfix", 2}, {"BAB_BarLen", 13}, {"BAB_KCodeSP", 2},
                                                      {"BAB_KCodeLen", 5},    {"BAB_WeightLen", 5}, {"BAB_IntSP", 8},
                                                      {"BAB_IntLen", 2},      {"BAB_DecSP", 10},    {"BAB_DecLen", 3}};
        for (const auto& [c, v] : values)
            f->Number(QLatin1String(c))->setValue(v);
        QCOMPARE(f->Number(QStringLiteral("BAB_ScalePerfix"))->minimum(), -1);
        QCOMPARE(f->Number(QStringLiteral("BAB_ScalePerfix"))->maximum(), 255);
        QCOMPARE(f->Number(QStringLiteral("BAB_DecSP"))->maximum(), 30);
        qxtest::DialogScript script;
        script.Accept();
        click(button("Apply", f->TB_BAB_OPtions));
        QCOMPARE(script.LastText(), QStringLiteral("اعمال تغييرات به درستي انجام شد"));
        // Taken after the save, so it shows that the session's layout was refreshed along with the
        // table.
        const TScaleBarcodeLayout l = SessionScaleBarcodeLayout();
        QVERIFY(IsScaleBarcodeCandidate(QStringLiteral("2123450012503"), l));
        // The first code fits. The next two each break one rule: the second starts with 1 instead
        // of 2, and the third has 12 digits instead of 13.
        QVERIFY(!IsScaleBarcodeCandidate(QStringLiteral("1123450012503"), l));
        QVERIFY(!IsScaleBarcodeCandidate(QStringLiteral("212345001250"), l));
        QCOMPARE(DecodeScaleBarcode(QStringLiteral("2123450012503"), l)->Weight.ToPlainString(), QStringLiteral("1.25"));

        // Enter in the last field saves too.
        f->Number(QStringLiteral("BAB_TaxPriceSP"))->setFocus();
        script.Accept();
        QTest::keyClick(f->Number(QStringLiteral("BAB_TaxPriceSP")), Qt::Key_Return);
        QCOMPARE(script.Texts().size(), 2);
        tick(f->Ch_BabActive, false);
        QVERIFY(!f->Panel_BAB->isEnabled());
        QVERIFY(!f->Number(QStringLiteral("BAB_BarLen"))->isEnabled());
        key(Qt::Key_S, Qt::ControlModifier);
        // The fields were disabled when the page was saved, yet their numbers are still stored, so
        // the layout is intact if it is ticked again.
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', BAB_IsActive, BAB_ScalePerfix, BAB_BarLen, BAB_IntSP) FROM dbo.Options_BAB")),
                 QStringLiteral("f|2|13|8"));
        QVERIFY(!CompanyOptions().BAB_IsActive);

        page(f->Tb_BABFactor);
        QVERIFY(!f->Cb_ScopKind->isEnabled());
        QCOMPARE(f->Cb_ScopKind->currentText(), QStringLiteral("رادین"));
        tick(f->Ch_BabtActive, true);
        f->Number(QStringLiteral("BABT_BarLen"))->setValue(20);
        // The stored kind is changed behind the open page. The save must put RD back, which shows
        // that it writes the kind itself and does not merely leave the old value.
        w->year(QStringLiteral("UPDATE dbo.Options_TScope SET BABT_ScopKind = 'DB'"));
        click(button("Apply", f->Tb_BABFactor));
        QCOMPARE(script.LastText(), QStringLiteral("اعمال تغييرات به درستي انجام شد\r\n"
                                                   "در صورت اعمال تغییرات ، صندوقداران باید از سیستم فروش خارج و دوباره وارد شوند."));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('|', BABT_IsActive, BABT_BarLen, BABT_ScopKind) FROM dbo.Options_TScope")),
                 QStringLiteral("t|20|RD"));
        QVERIFY(CompanyOptions().BABT_IsActive);
    }

    // Each page as it shows, for a person to look at (tests/support/TestOutput.h).
    void pagesAsShown()
    {
        for (QWidget* p : {f->Tb_FactorOption, f->Tb_PrintOption, f->Tb_Emkanat, f->Tb_CashSandogh, f->TB_BAB_OPtions,
                           f->Tb_BABFactor}) {
            page(p);
            QVERIFY(!qxtest::SaveScreenshot(*f, QStringLiteral("option_ravudu_") + p->objectName()).isEmpty());
        }
        // Going through page() again opens the cash box page afresh, so that the selection panel
        // can be opened and pictured too.
        page(f->Tb_CashSandogh);
        f->GridCash->setFocus();
        key(Qt::Key_F2);
        QVERIFY(!qxtest::SaveScreenshot(*f, QStringLiteral("option_ravudu_selection")).isEmpty());
    }

    // Esc closes the window.
    void escapeCloses()
    {
        // No panel is open in this new window, so Esc goes to the window itself.
        key(Qt::Key_Escape);
        QVERIFY(!f->isVisible());
    }
};

// The test class is defined in a .cpp file, so its moc output is included below, after the class
// definition it needs.
QX_TEST_CLASS(TstOptionRavudu)
#include "tst_option_ravudu.moc"
