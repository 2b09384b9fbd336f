// The party editor on a real company: every check of a confirm in its order with its
// message and the box it leaves the focus in, the edit filling (the groups kept when the
// balance cannot be read), the Enter chain, the print-title salutations, the template
// taken and reset, consecutive creation with its statuses and the membership code, the
// economic-code inquiry against the stand-in tax service, the member card's two memos,
// and the calling function storing what the dialog collected.

#include "core/UCard.h"
#include "core/UCompanyOptions.h"
#include "core/UDM0.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "core/UTemplateParty.h"
#include "core/UYearRule.h"
#include "parties/UNGuys.h"
#include "parties/UParties.h"
#include "platform/grid/GridView.h"
#include "platform/net/TaxServiceStandIn.h"
#include "platform/report/Report.h"
#include "platform/system/Paths.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidget>
#include <memory>

namespace {

// A dialog that passes every check: a buyer, a final consumer for the tax system.
void fillValid(TFGuys_NE& d, const QString& code, const QString& name)
{
    d.E_Code->setText(code);
    d.E_Name->setText(name);
    d.Rg_Kind->SetItemIndex(0);
    d.Cb_TaxGKind->setCurrentIndex(d.Cb_TaxGKind->findData(5));
}

} // namespace

class TstPartyEditor : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> bedeh{&TCompanyOptions::Acc_Bedeh}, bestan{&TCompanyOptions::Acc_Bestan}, visGuys{&TSession::VisGuys};
    qxtest::Kept<quint8> yearState{YearStateFlags};

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("editor"));
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        YearStateFlags = 0;
        w->year(QStringLiteral(
            "DELETE FROM dbo.Sanad; DELETE FROM dbo.Special_Voucher; DELETE FROM dbo.HeadS; DELETE FROM dbo.LinkNumber;"
            "DELETE FROM dbo.Guy_Group_Member; DELETE FROM dbo.Guys_Acc; DELETE FROM dbo.Guys; DELETE FROM dbo.Guy_Group;"
            "DELETE FROM dbo.Personnel_Acc; DELETE FROM dbo.Personnel WHERE P_Code = '77';"
            "DELETE FROM dbo.Accounting_Code WHERE length(Acc_Code) = 13 AND left(Acc_Code, 8) IN ('10020001', '30010001');"
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001';"
            "UPDATE dbo.AutoHesab SET AccCode_Sarmayeh = '50010002';"));
        RefreshPartyLookup();
    }

    // Each check in its order: its message, and where it leaves the focus.
    void theChecksInTheirOrder()
    {
        w->year(QStringLiteral("SELECT dbo.New_Guy('4001', 'فروشگاه كيان', 0)"));
        RefreshPartyLookup();
        qxtest::DialogScript script;
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.show();
        d.E_Code->clear();
        const auto refused = [&](const QString& message, QWidget* focus) {
            script.Answer(mrClose);
            QVERIFY(!d.Validate());
            QCOMPARE(script.LastText(), message);
            if (focus)
                QCOMPARE(d.focusWidget(), focus);
        };
        refused(kGuysMsgNoCode, d.E_Code);
        d.E_Code->setText(QStringLiteral(" 4001 "));
        refused(kGuysMsgNoName, d.E_Name);
        d.E_Name->setText(QStringLiteral("فروشگاه کیان"));   // the same name, folded
        refused(kGuysMsgCodeTaken + QStringLiteral("4002"), d.E_Code);
        QCOMPARE(d.E_Code->selectedText(), QStringLiteral(" 4001"));   // five characters at most
        d.E_Code->setText(QStringLiteral("4002"));
        refused(kGuysMsgNameTaken, d.E_Name);
        d.E_Name->setText(QStringLiteral("شخص تازه"));
        // An opening amount without a side; 0 with a side passes this check.
        d.Ch_Balance->setEnabled(true);
        d.Ch_Balance->setChecked(true);
        d.E_BYPrice->SetValue(Currency::FromDouble(5000));
        refused(kGuysMsgNoSide, d.Rg_BYKind->Button(0));
        QCOMPARE(d.Rg_BYKind->ItemIndex(), 0);
        refused(kGuysMsgNoNature, d.Rg_Kind->Button(0));
        QCOMPARE(d.Rg_Kind->ItemIndex(), 0);
        d.E_Code->setText(QStringLiteral("99999"));
        refused(kGuysMsgCodeTooBig, d.E_Code);
        d.E_Code->setText(QStringLiteral("4x"));   // pasted
        refused(kGuysMsgCodeNotNumber, d.E_Code);
        d.E_Code->setText(QStringLiteral("99998"));
        d.Ch_Member->setChecked(true);
        d.E_RFIDCode->setText(QStringLiteral("  "));
        refused(kGuysMsgNoClubCode, d.E_RFIDCode);
        QCOMPARE(d.Tabs->currentWidget(), d.Tb_Club);
        d.E_RFIDCode->setText(QStringLiteral("M-1"));
        refused(kGuysMsgNoTaxKind, d.Cb_TaxGKind);
        QCOMPARE(d.Tabs->currentWidget(), d.Tb_Tax);
        d.Cb_TaxGKind->hidePopup();
        d.Cb_TaxGKind->setCurrentIndex(d.Cb_TaxGKind->findData(1));
        refused(kGuysMsgNoEconomicCode, d.E_TaxCode);
        // A natural person passes without one only with dealings of a final consumer.
        d.Cb_TaxSKind->setCurrentIndex(d.Cb_TaxSKind->findData(8));
        QVERIFY(d.Validate());
        d.Cb_TaxSKind->setCurrentIndex(d.Cb_TaxSKind->findData(5));
        refused(kGuysMsgNoEconomicCode, d.E_TaxCode);
        d.Cb_TaxGKind->setCurrentIndex(d.Cb_TaxGKind->findData(5));   // a final consumer
        QVERIFY(d.Validate());
        // Once the next year is made, nothing is stored from here.
        YearStateFlags = kYearNextCreated;
        script.Answer(mrClose);
        QVERIFY(!d.Validate());
        QCOMPARE(script.LastText(), kGuysMsgNextYear);
        YearStateFlags = 0;
        d.hide();
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Every box a save requires carries the red star from the start, so that the first
    // save is not the way to learn them: code, name and nature on sight, the club code,
    // the tax kind and the economic code on their tabs, the tax tab's caption red. The
    // economic code's star goes for a final consumer.
    void requiredBoxesMarkedBeforeSaving()
    {
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.show();
        const QString star = QStringLiteral(" <span style='color:red'>*</span>");
        const auto starred = [&] {
            QStringList l;
            for (QLabel* c : d.findChildren<QLabel*>())
                if (c->text().endsWith(star))
                    l << c->text().chopped(star.size());
            l.sort();
            return l;
        };
        QStringList all{QStringLiteral("کد  :"), QStringLiteral("نـــام  :"), QString(), QStringLiteral("کد عضويت :"),
                        QStringLiteral("نوع شخص :"), QStringLiteral("کد اقتصادي :")};
        all.sort();
        QCOMPARE(starred(), all);
        qxtest::SaveScreenshot(d, QStringLiteral("party-editor-required"));
        for (const char* name : {"E_Code", "E_Name", "Rg_Kind", "L_KindRequired"})
            QVERIFY2(d.findChild<QWidget*>(QString::fromLatin1(name))->isVisible(), name);
        QCOMPARE(d.Tabs->tabBar()->tabTextColor(d.Tabs->indexOf(d.Tb_Tax)), QColor(Qt::red));
        d.Cb_TaxGKind->setCurrentIndex(d.Cb_TaxGKind->findData(5));
        QVERIFY(!starred().contains(QStringLiteral("کد اقتصادي :")));
        d.Cb_TaxGKind->setCurrentIndex(d.Cb_TaxGKind->findData(1));
        d.Cb_TaxSKind->setCurrentIndex(d.Cb_TaxSKind->findData(8));
        QVERIFY(!starred().contains(QStringLiteral("کد اقتصادي :")));
        d.Cb_TaxSKind->setCurrentIndex(d.Cb_TaxSKind->findData(5));
        QCOMPARE(starred(), all);
        d.hide();
    }

    // Edit mode: the code never changes, so a next code of 99999 refuses nothing; a name
    // of another party is refused and emptied.
    void editChecksLeaveTheCodeAlone()
    {
        w->year(QStringLiteral("SELECT dbo.New_Guy('4101', 'آرمان', 0); SELECT dbo.New_Guy('99997', 'آخرین', 1);"));
        qxtest::DialogScript script;
        TFGuys_NE d(nullptr, {TPartyEditMode::Edit, QStringLiteral("4101")});
        d.show();
        QCOMPARE(d.E_Code->text(), QStringLiteral("99998"));   // the hidden box: the next code
        d.E_Code->setText(QStringLiteral("99999"));
        QCOMPARE(d.E_ModCode->text(), QStringLiteral("4101"));
        QCOMPARE(d.windowTitle(), kGuysNEEditCaption);
        d.Cb_TaxGKind->setCurrentIndex(d.Cb_TaxGKind->findData(5));
        QVERIFY(d.Validate());
        d.E_Code->clear();
        QVERIFY(d.Validate());
        d.E_Name->setText(QStringLiteral("آخرين"));
        script.Answer(mrClose);
        QVERIFY(!d.Validate());
        QCOMPARE(script.LastText(), kGuysMsgNameExists);
        QVERIFY(d.E_Name->text().isEmpty());
        QCOMPARE(d.focusWidget(), d.E_Name);
        d.E_Name->setText(QStringLiteral("آرمان"));   // its own name
        QVERIFY(d.Validate());
        QCOMPARE(d.Entry().Guy_Code, QStringLiteral("4101"));
        d.hide();
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The filling of edit mode: every box its column, the company's hidden values carried;
    // a balance that cannot be read leaves the active choice read-only and the groups
    // filled, so that a save keeps the party's advertising groups.
    void editFillingKeepsTheGroups()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.Guy_Group (GG_Id, GG_Name, GG_IsPriceGroup) VALUES (71, 'نمایشگاه', false), (72, 'پیامک', false), "
            "  (73, 'عمده', true);"
            "SELECT dbo.New_Guy('4201', 'پخش البرز', 1);"
            "UPDATE dbo.Guys SET Tel = '021-555', G_Credit = 1250000.5, Office_Tel1 = '021-1', Office_Adr = 'دفتر مرکزی', G_Group = 73, "
            "  Tax_GKind = 2, Tax_Code = '411-22', G_RFIDCode = 'C-4201', G_SMSNumber = '0912' WHERE Guy_Code = '4201';"
            "INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code) VALUES (72, '4201');"));
        qxtest::DialogScript script;
        {
            TFGuys_NE d(nullptr, {TPartyEditMode::Edit, QStringLiteral("4201")});
            QCOMPARE(d.Rg_Kind->ItemIndex(), 1);
            QVERIFY(!d.Rg_BuyerKind->isEnabled());
            QCOMPARE(d.E_Tel->text(), QStringLiteral("021-555"));
            QCOMPARE(d.L_Group->currentText(), QStringLiteral("عمده"));
            QVERIFY(d.Ch_Member->isChecked());
            QCOMPARE(d.E_RFIDCode->text(), QStringLiteral("C-4201"));
            QCOMPARE(d.Cb_TaxGKind->currentData().toInt(), 2);
            QVERIFY(d.Rg_Active->isEnabled());
            const PartyEntry e = d.Entry();
            QCOMPARE(e.Office_Tel1, QStringLiteral("021-1"));
            QCOMPARE(e.Office_Adr, QStringLiteral("دفتر مرکزی"));
            QCOMPARE(e.AdvertisingGroups, QList<int>{72});
            QCOMPARE(e.G_Group, 73);
            QCOMPARE(e.G_Credit, Currency::FromString(u"1250000.5"));
        }
        // Outside the first year an opening balance is shown but not open to change,
        // unless the party is listed for one in any year.
        w->year(QStringLiteral("UPDATE dbo.Guys SET BYPrice = 900, BYKind = true WHERE Guy_Code = '4201'"));
        {
            TFGuys_NE d(nullptr, {TPartyEditMode::Edit, QStringLiteral("4201")});
            QVERIFY(!d.Ch_Balance->isEnabled());
            QVERIFY(d.Ch_Balance->isChecked());
            QVERIFY(!d.E_BYPrice->isEnabled());
            QCOMPARE(d.E_BYPrice->Value(), Currency::FromDouble(900));
            QCOMPARE(d.Rg_BYKind->ItemIndex(), 1);
            QCOMPARE(d.Entry().BYPrice, Currency::FromDouble(900));
        }
        w->year(QStringLiteral("INSERT INTO dbo.LinkNewItem (G_Code) VALUES ('4201')"));
        {
            TFGuys_NE d(nullptr, {TPartyEditMode::Edit, QStringLiteral("4201")});
            QVERIFY(d.Ch_Balance->isEnabled());
            QVERIFY(d.E_BYPrice->isEnabled());
        }
        w->year(QStringLiteral("DELETE FROM dbo.LinkNewItem; UPDATE dbo.Guys SET BYPrice = 0, BYKind = false WHERE Guy_Code = '4201'"));
        w->year(QStringLiteral("ALTER FUNCTION dbo.usp_Guy_ReView(text) RENAME TO usp_Guy_ReView_gone"));
        script.Answer(mrClose);
        {
            TFGuys_NE d(nullptr, {TPartyEditMode::Edit, QStringLiteral("4201")});
            QCOMPARE(script.Texts(), QStringList{kMsgPartyDbError});
            QVERIFY(!d.Rg_Active->isEnabled());
            d.show();
            QVERIFY(!d.Rg_Active->isEnabled());   // showing does not open it again
            QCOMPARE(d.Entry().AdvertisingGroups, QList<int>{72});
            d.hide();
        }
        w->year(QStringLiteral("ALTER FUNCTION dbo.usp_Guy_ReView_gone(text) RENAME TO usp_Guy_ReView"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Enter moves along the chain; Tab too from the boxes that say so.
    void theEnterChain()
    {
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const auto enter = [&](QWidget* from, QWidget* to, int key = Qt::Key_Return) {
            from->setFocus();
            QTest::keyClick(from, Qt::Key(key));
            QCOMPARE(d.focusWidget(), to);
        };
        QCOMPARE(d.focusWidget(), d.E_Name);
        enter(d.E_Code, d.E_Name);
        d.Ch_Balance->setEnabled(false);
        enter(d.E_Name, d.Rg_Kind->Button(0), Qt::Key_Tab);
        QCOMPARE(d.Rg_Kind->ItemIndex(), 0);
        enter(d.Rg_Kind->Button(0), d.E_Credit);
        d.Ch_Balance->setEnabled(true);
        enter(d.Rg_Kind->Button(0), d.Ch_Balance);
        enter(d.Ch_Balance, d.E_Credit);
        d.Ch_Balance->setChecked(true);
        enter(d.Ch_Balance, d.E_BYPrice);
        enter(d.E_BYPrice, d.E_Credit);   // no amount
        d.E_BYPrice->SetValue(Currency::FromDouble(10));
        enter(d.E_BYPrice, d.Rg_BYKind->Button(0));
        QCOMPARE(d.Rg_BYKind->ItemIndex(), 0);
        enter(d.Rg_BYKind->Button(0), d.E_Credit);
        enter(d.E_Credit, d.E_PrintTitle);
        enter(d.E_PrintTitle, d.E_OfficeName, Qt::Key_Tab);
        QCOMPARE(d.Tabs->currentWidget(), d.Tb_Other);
        enter(d.E_OfficeName, d.E_Mobile);
        enter(d.E_Mobile, d.E_Tel);
        enter(d.E_Tel, d.E_Addr);
        enter(d.E_Addr, d.E_Postal);
        enter(d.E_Postal, d.E_Fax);
        enter(d.E_Fax, d.L_Group);
        d.L_Group->hidePopup();
        enter(d.L_Group, d.B_Ok);
        enter(d.E_Web, d.E_Mail, Qt::Key_Tab);
        enter(d.E_Mail, d.E_PrintTitle);
        d.Tabs->setCurrentWidget(d.Tb_Gurant);
        enter(d.E_GName, d.E_GTel);
        enter(d.E_GTel, d.E_GMobile);
        enter(d.E_GMobile, d.E_GAddr);
        enter(d.E_GAddr, d.E_GDesc);
        d.Tabs->setCurrentWidget(d.Tb_Club);
        enter(d.Ch_Member, d.E_RFIDCode);
        enter(d.E_RFIDCode, d.E_SitePass);
        enter(d.E_RFIDPass, d.E_SitePass);
        enter(d.E_SitePass, d.E_SMS);
        enter(d.E_SMS, d.E_IntroName);   // the introducer panel opens
        QVERIFY(d.P_Intro->isVisible());
        QTest::keyClick(d.E_IntroName, Qt::Key_Escape);
        QVERIFY(!d.P_Intro->isVisible());
        QCOMPARE(d.focusWidget(), d.E_Recommender);
        enter(d.E_Recommender, d.B_Ok);
        d.Tabs->setCurrentWidget(d.Tb_Tax);
        enter(d.E_NationalCode, d.E_TaxCode);
        enter(d.E_TaxCode, d.L_Ostan, Qt::Key_Tab);
        // A nature list that is off keeps the focus in the name and the nature as it was.
        d.Rg_Kind->SetItemIndex(1);
        d.Rg_Kind->setEnabled(false);
        enter(d.E_Name, d.E_Name);
        QCOMPARE(d.Rg_Kind->ItemIndex(), 1);
        // Ctrl with the digits of either keyboard brings the tabs.
        QTest::keyClick(d.E_Name, Qt::Key_3, Qt::ControlModifier);
        QCOMPARE(d.Tabs->currentWidget(), d.Tb_Gurant);
        QCOMPARE(d.focusWidget(), d.E_GName);
        QTest::keyClick(d.E_GName, Qt::Key_6, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(d.Tabs->currentWidget(), d.Tb_Adv);
        // "-" never reaches the opening amount; "+" makes it thousands.
        d.E_BYPrice->SetValue(Currency::FromDouble(12));
        QTest::keyClick(d.E_BYPrice, Qt::Key_Minus);
        QTest::keyClick(d.E_BYPrice, Qt::Key_Plus);
        QCOMPARE(d.E_BYPrice->Value(), Currency::FromDouble(12000));
        d.hide();
    }

    // The tab order runs right to left along each line, line by line; the boxes take only
    // their characters; the opening balance and the nature switch what depends on them.
    void tabOrderFiltersAndSwitches()
    {
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        const auto nextTab = [](QWidget* from) -> QWidget* {
            QWidget* n = from->nextInFocusChain();
            while (n != from && !(n->focusPolicy() & Qt::TabFocus))
                n = n->nextInFocusChain();
            return n;
        };
        QCOMPARE(nextTab(d.E_Mobile), static_cast<QWidget*>(d.E_Tel));
        QCOMPARE(nextTab(d.E_Postal), static_cast<QWidget*>(d.E_Fax));
        QCOMPARE(nextTab(d.E_Code), static_cast<QWidget*>(d.E_Name));
        QCOMPARE(nextTab(d.E_Credit), static_cast<QWidget*>(d.Rg_Active->Button(0)));
        const struct {
            QLineEdit* box;
            const char* typed;
            const char* kept;
        } cases[] = {{d.E_Code, "12a3-", "123"},
                     {d.E_Tel, "021-88a", "021-88"},
                     {d.E_TaxCode, "41 1-2", "411-2"},
                     {d.E_GTel, "021 x", "021 x"},   // the guarantor's numbers are free text
                     {d.E_Mail, "a.b_c@x-y.ir#", "a.b_c@x-y.ir"},
                     {d.E_RFIDCode, "A#1%b*.c_@!", "A#1%b*.c_@"},
                     {d.E_SitePass, "p-w", "pw"}};
        for (const auto& c : cases) {
            c.box->clear();
            c.box->setEnabled(true);
            QTest::keyClicks(c.box, QString::fromUtf8(c.typed));
            QCOMPARE(c.box->text(), QString::fromUtf8(c.kept));
        }
        QCOMPARE(d.E_Code->maxLength(), 5);
        QCOMPARE(d.E_Name->maxLength(), 62);
        QCOMPARE(d.E_Addr->maxLength(), 150);
        QCOMPARE(d.E_Postal->maxLength(), 20);
        QCOMPARE(d.E_OfficeAdr->maxLength(), 90);
        QCOMPARE(d.E_Tel->layoutDirection(), Qt::LeftToRight);
        // The nature: any but buyer makes the buyer kind wholesale and locks it.
        d.Rg_Kind->SetItemIndex(0);
        d.Rg_BuyerKind->SetItemIndex(1);
        QVERIFY(d.Rg_BuyerKind->isEnabled());
        QCOMPARE(d.Entry().BuyerKind, QStringLiteral("S"));
        d.Rg_Kind->SetItemIndex(2);
        QVERIFY(!d.Rg_BuyerKind->isEnabled());
        QCOMPARE(d.Rg_BuyerKind->ItemIndex(), 0);
        // Unticking the opening balance empties the amount and the side.
        d.Ch_Balance->setEnabled(true);
        d.Ch_Balance->setChecked(true);
        QVERIFY(d.E_BYPrice->isEnabled());
        d.E_BYPrice->SetValue(Currency::FromDouble(7));
        d.Rg_BYKind->SetItemIndex(1);
        QVERIFY(d.Entry().BYKind);
        d.Ch_Balance->setChecked(false);
        QCOMPARE(d.E_BYPrice->Value(), Currency());
        QCOMPARE(d.Rg_BYKind->ItemIndex(), -1);
        QVERIFY(!d.E_BYPrice->isEnabled() && !d.Rg_BYKind->isEnabled());
        // The active choice only in edit mode; the company page never shows.
        QVERIFY(!d.Rg_Active->isEnabled());
        QCOMPARE(d.Rg_Active->ItemIndex(), 1);
        QVERIFY(!d.Tb_Company->isVisible());
        QCOMPARE(d.Tabs->count(), 6);
        d.hide();
    }

    // The introducer panel: the active parties, filtered by name and code as typed; Enter
    // in the list picks one; an empty list refuses.
    void theIntroducerPanel()
    {
        w->year(QStringLiteral("SELECT dbo.New_Guy('7001', 'نوید پخش', 0); SELECT dbo.New_Guy('7002', 'نوین کالا', 1);"
                               "SELECT dbo.New_Guy('7003', 'راکد قدیمی', 2); UPDATE dbo.Guys SET G_Active = false WHERE Guy_Code = '7003';"));
        qxtest::DialogScript script;
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        d.Tabs->setCurrentWidget(d.Tb_Club);
        d.B_Recommender->click();
        QVERIFY(d.P_Intro->isVisible());
        QVERIFY(!d.B_Ok->isEnabled());   // the rest of the dialog waits
        QCOMPARE(qxtest::Column(d.MSIntro, u"Guy_Code"), (QStringList{"7001", "7002"}));
        QCOMPARE(qxtest::Column(d.MSIntro, u"KindText"), (QStringList{"خريدار", "فروشنده"}));
        d.E_IntroName->setText(QStringLiteral("نو"));
        QCOMPARE(d.MSIntro.RecordCount(), 2);
        d.E_IntroCode->setText(QStringLiteral("02"));
        QCOMPARE(qxtest::Column(d.MSIntro, u"Guy_Code"), QStringList{"7002"});
        QTest::keyClick(d.E_IntroCode, Qt::Key_Delete);   // empties the box, all again
        QCOMPARE(d.MSIntro.RecordCount(), 2);
        QTest::keyClick(d.E_IntroCode, Qt::Key_Up);
        QCOMPARE(d.focusWidget(), d.E_IntroName);
        QTest::keyClick(d.E_IntroName, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.G_Intro));
        d.MSIntro.Locate(u"Guy_Code", QStringLiteral("7002"));
        QTest::keyClick(d.G_Intro, Qt::Key_Return);
        QVERIFY(!d.P_Intro->isVisible());
        QCOMPARE(d.E_Recommender->text(), QStringLiteral("7002"));
        QCOMPARE(d.L_RecommenderName->text(), QStringLiteral("نوین کالا"));
        QCOMPARE(d.focusWidget(), d.E_Recommender);
        QCOMPARE(d.Entry().RecommenderID, QStringLiteral("7002"));
        // A filter that keeps nothing: the choice is refused.
        d.ShowIntroducers();
        d.E_IntroName->setText(QStringLiteral("هیچ"));
        script.Answer(mrClose);
        d.B_IntroOk->click();
        QCOMPARE(script.LastText(), kGuysMsgNoIntroducer);
        QVERIFY(d.P_Intro->isVisible());
        d.B_IntroBack->click();
        QVERIFY(!d.P_Intro->isVisible() && d.B_Ok->isEnabled());
        d.hide();
        QVERIFY(script.Unexpected().isEmpty());
    }

    void thePrintTitleSalutations()
    {
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.E_Name->setText(QStringLiteral("رضا کریمی"));
        const QStringList expected{QStringLiteral("جناب آقاي رضا کریمی"), QStringLiteral("سرکارخانم رضا کریمی"),
                                   QStringLiteral("مديريت محترم رضا کریمی"), QStringLiteral("جناب آقاي رضا کریمی")};
        for (int i = 0; i < expected.size(); ++i) {
            QTest::keyClick(d.E_PrintTitle, Qt::Key_Up);
            QCOMPARE(d.E_PrintTitle->text(), expected[i]);
            QCOMPARE(d.E_PrintTitle->cursorPosition(), expected[i].size());
            QCOMPARE(int(d.NumOfKeyUp), i % 3 + 1);
        }
    }

    // F6 takes a staff member's data (a name that ends in the right-to-left mark without
    // it); F5 gives it up; edit mode has neither.
    void theTemplate()
    {
        const TPickTemplatePartyFn saved = PickTemplatePartyPeer();
        QString name = QStringLiteral("مهدی احمدی") + QChar(0x200F);
        int levels = 0;
        PickTemplatePartyPeer() = [&](QWidget*, int l) -> std::optional<TTemplateParty> {
            levels = l;
            return TTemplateParty{QStringLiteral("PERSONNEL"), QStringLiteral("301"), name, QStringLiteral("0912"),
                                  QStringLiteral("021"), QStringLiteral("تهران"), QStringLiteral("0071234567"),
                                  QStringLiteral("2500000.0000")};
        };
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.show();
        QTest::keyClick(d.E_Code, Qt::Key_F6);
        QCOMPARE(levels, int(TPL_Saham | TPL_Personnel));
        QCOMPARE(d.E_Name->text(), QStringLiteral("مهدی احمدی"));
        QCOMPARE(d.E_NationalCode->text(), QStringLiteral("0071234567"));
        QCOMPARE(d.E_Mobile->text(), QStringLiteral("0912"));
        QCOMPARE(d.E_Credit->Value(), Currency::FromRials(2500000));  // the staff member's P_SalaryRate
        PartyEntry e = d.Entry();
        QCOMPARE(e.TemplateKind, QStringLiteral("PERSONNEL"));
        QCOMPARE(e.TemplateCode, QStringLiteral("301"));
        name = QStringLiteral("علی") + QChar(0x200F) + QStringLiteral("رضا");   // the mark inside: the last letter goes
        QTest::keyClick(d.E_Name, Qt::Key_F6);
        QCOMPARE(d.E_Name->text(), QStringLiteral("علی") + QChar(0x200F) + QStringLiteral("رض"));
        d.E_OfficeName->setText(QStringLiteral("شرکت"));
        QTest::keyClick(d.E_Name, Qt::Key_F5);
        QVERIFY(d.E_Name->text().isEmpty() && d.E_NationalCode->text().isEmpty() && d.E_OfficeName->text().isEmpty());
        e = d.Entry();
        QVERIFY(e.TemplateKind.isEmpty() && e.TemplateCode.isEmpty());
        QCOMPARE(d.focusWidget(), d.E_Code);
        TFGuys_NE ed(nullptr, {TPartyEditMode::Create, {}});
        ed.SetMode(TPartyEditMode::Edit);
        levels = 0;
        QTest::keyClick(ed.E_Name, Qt::Key_F6);
        QCOMPARE(levels, 0);
        d.hide();
        PickTemplatePartyPeer() = saved;
    }

    // Consecutive creation: each stored party clears the dialog for the next; the
    // membership code is proposed only while the box is ticked; the server's statuses.
    void consecutiveCreation()
    {
        qxtest::DialogScript script;
        TFGuys_NE d(nullptr, {TPartyEditMode::Consecutive, {}});
        QVERIFY(d.CreateGuysContinuous);
        d.show();
        fillValid(d, QStringLiteral("5001"), QStringLiteral("اولی"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(script.LastText(), kMsgPartyCreated);
        QCOMPARE(d.LastStored, QStringLiteral("5001"));
        QCOMPARE(d.E_Code->text(), QStringLiteral("5002"));
        QVERIFY(d.E_Name->text().isEmpty());
        QVERIFY(d.E_RFIDCode->text().isEmpty());   // not a member: no code proposed
        QCOMPARE(d.Rg_Kind->ItemIndex(), 0);       // the nature stays
        QVERIFY(w->yearValue(QStringLiteral("SELECT G_RFIDCode FROM dbo.Guys WHERE Guy_Code = '5001'")).isNull());
        // A code typed without the tick is stored all the same, and not proposed again.
        QVERIFY(d.E_RFIDCode->isEnabled());
        d.E_Name->setText(QStringLiteral("دومی"));
        d.E_RFIDCode->setText(QStringLiteral("K-9"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(text(QStringLiteral("SELECT G_RFIDCode FROM dbo.Guys WHERE Guy_Code = '5002'")), QStringLiteral("K-9"));
        QVERIFY(d.E_RFIDCode->text().isEmpty());
        // A member: the code proposed, and the next one after each stored party.
        d.Ch_Member->setChecked(true);
        QCOMPARE(d.E_RFIDCode->text(), QStringLiteral("5003"));
        d.E_Name->setText(QStringLiteral("سومی"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(text(QStringLiteral("SELECT G_RFIDCode FROM dbo.Guys WHERE Guy_Code = '5003'")), QStringLiteral("5003"));
        QCOMPARE(d.E_RFIDCode->text(), QStringLiteral("5004"));
        d.E_Name->setText(QStringLiteral("چهارمی"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(text(QStringLiteral("SELECT G_RFIDCode FROM dbo.Guys WHERE Guy_Code = '5004'")), QStringLiteral("5004"));

        // What another user stored meanwhile is refused by the server: -3, -4, -5.
        w->year(QStringLiteral("SELECT dbo.New_Guy('5005', 'از دیگری', 0); UPDATE dbo.Guys SET G_RFIDCode = 'TAKEN' "
                               "WHERE Guy_Code = '5005'"));
        d.E_Name->setText(QStringLiteral("پنجمی"));
        d.Tabs->setCurrentWidget(d.Tb_Tax);
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(script.LastText(), kMsgPartyCodeExists);
        QCOMPARE(d.focusWidget(), d.E_Code);
        d.E_Code->setText(QStringLiteral("5006"));
        d.E_Name->setText(QStringLiteral("از دیگری"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(script.LastText(), kMsgPartyNameExists);
        QCOMPARE(d.focusWidget(), d.E_Name);
        d.E_Name->setText(QStringLiteral("ششمی"));
        d.E_RFIDCode->setText(QStringLiteral("TAKEN"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(script.LastText(), kMsgPartyClubExists);
        QCOMPARE(d.Tabs->currentWidget(), d.Tb_Club);
        QCOMPARE(d.focusWidget(), d.E_RFIDCode);
        QCOMPARE(d.E_Name->text(), QStringLiteral("ششمی"));   // the entries stay
        QVERIFY(d.isVisible());
        // -1: an opening balance while the opening voucher is final closes the dialog (a
        // missing one is made by the posting).
        w->year(QStringLiteral("SELECT dbo._OpeningVoucher(); UPDATE dbo.HeadS SET Fiexd = true WHERE A_Num = -1"));
        d.E_RFIDCode->setText(QStringLiteral("M-6"));
        d.Ch_Balance->setEnabled(true);
        d.Ch_Balance->setChecked(true);
        d.E_BYPrice->SetValue(Currency::FromDouble(100));
        d.Rg_BYKind->SetItemIndex(0);
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(script.LastText(), kMsgPartyOpeningFinal);
        QVERIFY(!d.isVisible());
        QCOMPARE(d.result(), int(mrCancel));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 5);
        QVERIFY(script.Unexpected().isEmpty());
        w->year(QStringLiteral("UPDATE dbo.HeadS SET Fiexd = false WHERE A_Num = -1"));
    }

    // Consecutive creation keeps the template for the next party until F5: the second party
    // from the same staff member is refused with the accounting codes' message, entries kept.
    void consecutiveKeepsTheTemplate()
    {
        w->year(QStringLiteral(
            "INSERT INTO dbo.Personnel (P_Code, P_Name) VALUES ('77', 'کارمند آزمون');"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100077', 'کارمند آزمون');"
            "INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('77', '10020001', '1002000100077')"));
        const TPickTemplatePartyFn saved = PickTemplatePartyPeer();
        PickTemplatePartyPeer() = [](QWidget*, int) -> std::optional<TTemplateParty> {
            return TTemplateParty{QStringLiteral("PERSONNEL"), QStringLiteral("77"), QStringLiteral("کارمند آزمون"), {}, {}, {}, {}};
        };
        qxtest::DialogScript script;
        TFGuys_NE d(nullptr, {TPartyEditMode::Consecutive, {}});
        d.show();
        QTest::keyClick(d.E_Name, Qt::Key_F6);
        fillValid(d, QStringLiteral("8001"), d.E_Name->text());
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code, ',') FROM dbo.Guys_Acc WHERE G_Code = '8001'")),
                 QStringLiteral("1002000100077"));
        QCOMPARE(d.TemplKind, QStringLiteral("PERSONNEL"));
        d.E_Name->setText(QStringLiteral("دومی از همان کارمند"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(script.LastText(), kMsgPartyKeyAccount);
        QCOMPARE(d.E_Name->text(), QStringLiteral("دومی از همان کارمند"));
        QTest::keyClick(d.E_Name, Qt::Key_F5);
        d.E_Name->setText(QStringLiteral("دومی با حساب خود"));
        script.Answer(mrClose);
        d.Confirm();
        QCOMPARE(script.LastText(), kMsgPartyCreated);
        QCOMPARE(text(QStringLiteral("SELECT P_Code FROM dbo.Guys_Acc WHERE G_Code = '8002'")), QStringLiteral("10020001"));
        d.hide();
        PickTemplatePartyPeer() = saved;
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Ticking the membership box proposes the code, a random site password (with a card
    // reader) and the mobile as SMS number; unticking empties them.
    void theMembershipBox()
    {
        auto st = std::make_shared<dev::SimulatedMifareReader::State>();
        dev::SetMifareReaderFactory([st] { return std::make_unique<dev::SimulatedMifareReader>(st); });
        int ok = 0;
        FDM1->MyCreditCard = std::make_unique<TCard>("USB", ok, 0, 0);
        dev::SetMifareReaderFactory(nullptr);
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.E_Code->setText(QStringLiteral("777"));
        d.E_Mobile->setText(QStringLiteral("0912-1"));
        QCOMPARE(d.E_SitePass->echoMode(), QLineEdit::Password);
        QCOMPARE(d.E_RFIDPass->echoMode(), QLineEdit::Password);
        d.Ch_Member->setChecked(true);
        QCOMPARE(d.E_RFIDCode->text(), QStringLiteral("777"));
        QCOMPARE(d.E_SitePass->text().size(), 9);
        QCOMPARE(d.E_SMS->text(), QStringLiteral("0912-1"));
        d.E_RFIDPass->setText(QStringLiteral("card"));
        d.Ch_Member->setChecked(false);
        QVERIFY(d.E_RFIDCode->text().isEmpty() && d.E_SitePass->text().isEmpty() && d.E_SMS->text().isEmpty());
        QCOMPARE(d.E_RFIDPass->text(), QStringLiteral("card"));
        QVERIFY(!d.P_Club->isEnabled());
        FDM1->MyCreditCard.reset();
        d.Ch_Member->setChecked(true);
        QVERIFY(d.E_SitePass->text().isEmpty());   // no card reader: none drawn
    }

    // The economic code asked of the stand-in tax service at the company's address; the
    // answer is shown, nothing is filled from it.
    void theEconomicCodeInquiry()
    {
        net::TaxServiceStandIn svc;
        QVERIFY(svc.Start());
        svc.taxpayers.insert(QStringLiteral("411-1"), {QStringLiteral("بازرگانی نمونه"), QStringLiteral("LEGAL"),
                                                        QStringLiteral("ENABLED"), QStringLiteral("12345"), QStringLiteral("قم")});
        qxtest::Kept<QString> url{FDM0->VoskTaxServiceURL}, port{FDM0->VoskTaxServicePort}, db{FDM0->AcitveDbName};
        FDM0->VoskTaxServiceURL = svc.Host();
        FDM0->VoskTaxServicePort = svc.Port();
        FDM0->AcitveDbName = QStringLiteral("qx_1403");
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.show();
        qxtest::DialogScript script;
        script.Answer(mrClose).Answer(mrClose);
        d.E_TaxCode->setText(QStringLiteral("411-1"));
        d.B_Inquiry->click();
        // The answer in the information box, not in a box of the dialog.
        QCOMPARE(script.LastText(), QStringLiteral(" نام :بازرگانی نمونه\r نوع :حقوقی\r وضعیت :فعال\r کد پستی :12345\r آدرس :قم"));
        QCOMPARE(svc.askedYears, QStringList{"qx_1403"});
        QVERIFY(d.E_Name->text().isEmpty());
        d.E_TaxCode->setText(QStringLiteral("9"));
        d.B_Inquiry->click();
        QCOMPARE(script.LastText(), QStringLiteral("خطای عدم ارتباط" "کد اقتصادی وارد شده صحیح نمی باشد"));
        QVERIFY(script.Unexpected().isEmpty());
        d.hide();
    }

    // The member card: "MCode" the site password, "MPass" the membership code, each memo
    // labelled by what it holds.
    void theMemberCard()
    {
        TFGuys_NE d(nullptr, {TPartyEditMode::Create, {}});
        d.E_RFIDCode->setText(QStringLiteral("M-77"));
        d.E_SitePass->setText(QStringLiteral("s3cret"));
        report::Report r;
        QVERIFY(r.LoadFromFile(sys::JoinPath(sys::AppDir(), QStringLiteral("RepSource/RepPass.fr3"))));
        d.FillMemberCard(r);
        QCOMPARE(r.FindObject<report::TextObject>(QStringLiteral("MCode"))->text, QStringLiteral("s3cret"));
        QCOMPARE(r.FindObject<report::TextObject>(QStringLiteral("MPass"))->text, QStringLiteral("M-77"));
        QCOMPARE(r.FindObject<report::TextObject>(QStringLiteral("LCode"))->text, QStringLiteral("رمز ورود به سايت :"));
        QCOMPARE(r.FindObject<report::TextObject>(QStringLiteral("LPass"))->text, QStringLiteral("کد عضويت :"));
    }

    // The calling function: create stores what was confirmed (a refusal shows the dialog
    // again with the entries kept); edit changes the party; Esc with a name asks first.
    void theCallingFunction()
    {
        qxtest::DialogScript script;
        script.Do([](QDialog& x) {
            auto& d = dynamic_cast<TFGuys_NE&>(x);
            QCOMPARE(d.windowTitle(), kGuysNECreateCaption);
            fillValid(d, QStringLiteral("6001"), QStringLiteral("از فراخوان"));
            d.E_Tel->setText(QStringLiteral(" 021-9 "));
            d.Confirm();
        });
        script.Answer(mrClose);   // created
        QCOMPARE(EditPartyDialog(nullptr, TPartyEditMode::Create), QStringLiteral("6001"));
        QCOMPARE(text(QStringLiteral("SELECT Tel FROM dbo.Guys WHERE Guy_Code = '6001'")), QStringLiteral("021-9"));
        script.Do([](QDialog& x) {
            auto& d = dynamic_cast<TFGuys_NE&>(x);
            QCOMPARE(d.E_Name->text(), QStringLiteral("از فراخوان"));
            d.E_Name->setText(QStringLiteral("نام تازه"));
            d.Confirm();
        });
        script.Answer(mrClose);   // changed
        QCOMPARE(EditPartyDialog(nullptr, TPartyEditMode::Edit, QStringLiteral("6001")), QStringLiteral("6001"));
        QCOMPARE(text(QStringLiteral("SELECT G_Name FROM dbo.Guys WHERE Guy_Code = '6001'")), QStringLiteral("نام تازه"));
        // Esc with a name asks; No keeps the dialog, Yes leaves it.
        script.Do([](QDialog& x) {
            auto& d = dynamic_cast<TFGuys_NE&>(x);
            d.E_Name->setText(QStringLiteral("نیمه کاره"));
            QTest::keyClick(d.E_Name, Qt::Key_Escape);
            QVERIFY(d.isVisible());
            QTest::keyClick(d.E_Name, Qt::Key_Escape);
        });
        script.Answer(mrNo).Answer(mrYes);
        QCOMPARE(EditPartyDialog(nullptr, TPartyEditMode::Create), QString());
        QCOMPARE(script.Texts().mid(script.Texts().size() - 2), (QStringList{kGuysMsgAskLeave, kGuysMsgAskLeave}));
        // The cancel button closes without asking.
        script.Do([](QDialog& x) {
            dynamic_cast<TFGuys_NE&>(x).E_Name->setText(QStringLiteral("x"));
            dynamic_cast<TFGuys_NE&>(x).B_Cancel->click();
        });
        QCOMPARE(EditPartyDialog(nullptr, TPartyEditMode::Create), QString());
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.Guys")), 1);
        QVERIFY(script.Unexpected().isEmpty());
        // Made through the form registry, as screens of other folders make it.
        RegisterPartyEditor();
        std::unique_ptr<QWidget> made(CreateRegisteredForm(QStringLiteral("TFGuys_NE"), nullptr));
        auto* editor = qobject_cast<TFGuys_NE*>(made.get());
        QVERIFY(editor);
        QCOMPARE(editor->Mode(), TPartyEditMode::Create);
        QCOMPARE(editor->objectName(), FormComponentName(QStringLiteral("TFGuys_NE")));
    }
};

QX_TEST_CLASS(TstPartyEditor)
#include "tst_editor.moc"
