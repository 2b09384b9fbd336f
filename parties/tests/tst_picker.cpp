// The counter-party picker as its callers use it: one case per calling pattern (a
// document's counter-party, an account only, a name only, personnel), the party list's
// filters and searches, the account lists' rules, the tree's walk with its empty levels,
// the branch rule and the refusal of a demanded account that no heading gives.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "parties/UselectTarafHesab.h"
#include "platform/grid/GridFormat.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTest>
#include <memory>

namespace {

QString codes(db::DataSet& ds, const char16_t* field = u"Guy_Code")
{
    QStringList all = qxtest::Column(ds, field);
    std::sort(all.begin(), all.end());
    return all.join(u',');
}

// A picker made ready by a caller and shown (not modally: the test drives it).
struct Shown {
    TFSelectTarafHesab d;
    explicit Shown(const TSelectTarafHesabOpen& o)
    {
        d.Prepare(o);
        d.show();
        QCoreApplication::processEvents();
    }
    bool on(const QString& field, const QString& value, db::DataSet& ds) { return ds.Locate(field, value); }
};

TSelectTarafHesabOpen open(TTarafHesabViewKind view, const QString& demand, int kind)
{
    TSelectTarafHesabOpen o;
    o.viewKind = view;
    o.demandCode = demand;
    o.kindIndex = kind;
    return o;
}

} // namespace

class TstPicker : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    qxtest::Kept<QString> bedeh{&TCompanyOptions::Acc_Bedeh}, bestan{&TCompanyOptions::Acc_Bestan}, visGuys{&TSession::VisGuys}, visAcc{&TSession::VisAcc};
    qxtest::Kept<bool> kind{&TCompanyOptions::Accountingkind}, branch{&TInstallation::BranchMode};
    qxtest::Kept<QString> defCode{&TCompanyOptions::Def_G_Code};

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("picker"));
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, QStringLiteral("10020001"));
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, QStringLiteral("30010001"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        w->year(QStringLiteral(
            "UPDATE dbo.AutoCode SET Acc_Bedeh = '10020001', Acc_Bestan = '30010001', Acc_KH = '70010002', "
            "  Acc_FO = '60010001';"
            "SELECT dbo.New_Guy('1021', 'عمده فروشی البرز', 0, 'M');"
            "SELECT dbo.New_Guy('1022', 'خرده خریدار', 0, 'S');"
            "SELECT dbo.New_Guy('1023', 'پخش تهران', 1);"
            "SELECT dbo.New_Guy('1024', 'همکار شمال', 2, G_Credit => 500, mobile => '09121112233', Note => 'یادداشت');"
            "SELECT dbo.New_Guy('1025', 'راکد قدیمی', 0);"
            "UPDATE dbo.Guys SET G_Active = false WHERE Guy_Code = '1025';"
            "INSERT INTO dbo.Guy_Group (GG_Id, GG_Name, GGP_Id, GG_IsPriceGroup) VALUES (901, 'نمایشگاه', 1, false);"
            "INSERT INTO dbo.Guy_Group_Member (GG_ID, Guy_Code) VALUES (901, '1021'), (901, '1023');"
            "INSERT INTO dbo.Personnel (P_Code, P_Name, P_FName, P_Tel) VALUES ('31', 'کارمند با حساب', 'علی', '021-5'), "
            "  ('32', 'کارمند بی حساب', NULL, NULL);"
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('3001000100031', 'کارمند با حساب');"
            "INSERT INTO dbo.Personnel_Acc (Personnel_Code, P_Code, Acc_Code) VALUES ('31', '30010001', '3001000100031');"
            "INSERT INTO dbo.Users (User_code, Vi_Acc, Vi_Guys) VALUES ('6401', '', '1021,1023'), ('6402', '5,5001', NULL), ('6403', '1,1002,10020001,5,5001', NULL),"
            "  ('6404', '8', NULL), ('6405', '', '1021,1022')"));
    }
    void cleanupTestCase() { w.reset(); }
    void init()
    {
        SetCompanyOption(&TCompanyOptions::Accountingkind, false);
        SetInstallationValue(&TInstallation::BranchMode, false);
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        TFSelectTarafHesab::TreeParent() = QStringLiteral("0");
    }

    // A document's counter-party: the party's nature picks the heading, so a seller chosen
    // under the debtors heading comes back with its creditors account, and the rest of
    // its record. The picker's grids take the company's grid style.
    void aDocumentsCounterParty()
    {
        qxtest::DialogScript script;
        qxtest::HouseGridStyle style;
        Shown s(open(THVK_Guys, CompanyOptions().Acc_Bedeh, 2));
        QCOMPARE(qxtest::UnstyledGrids(s.d), QStringList{});
        qxtest::SaveScreenshot(s.d, QStringLiteral("screen-FSelectTarafHesab"));
        QCOMPARE(codes(s.d.MsGuys), QStringLiteral("1021,1022,1023,1024"));   // active parties only
        QVERIFY(s.on(QStringLiteral("Guy_Code"), QStringLiteral("1023"), s.d.MsGuys));
        s.d.GuysGridChoose();
        QCOMPARE(s.d.result(), int(mrOk));
        QCOMPARE(s.d.Selected_TH.TH_SelectedKind, SK_GuyCode);
        QCOMPARE(s.d.Selected_TH.TH_Code, QStringLiteral("1023"));
        QCOMPARE(s.d.Selected_TH.TH_Dem_AccCode, QStringLiteral("3001000100001"));
        QCOMPARE(s.d.Demand_Code_On, CompanyOptions().Acc_Bestan);
        // A colleague: its debtors account, its credit as text, its note and mobile.
        Shown c(open(THVK_Guys, CompanyOptions().Acc_Bestan, 1));
        QVERIFY(c.on(QStringLiteral("Guy_Code"), QStringLiteral("1024"), c.d.MsGuys));
        c.d.Confirm();
        QCOMPARE(c.d.result(), int(mrOk));
        QCOMPARE(c.d.Selected_TH.TH_Dem_AccCode, QStringLiteral("1002000100003"));
        QCOMPARE(c.d.Selected_TH.TH_Credit, QStringLiteral("500"));
        QCOMPARE(c.d.Selected_TH.Th_Desc, QStringLiteral("یادداشت"));
        QCOMPARE(c.d.Selected_TH.TH_Mobile, QStringLiteral("09121112233"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // An account only: the accounts page, every postable account, the focused one taken.
    void anAccountOnly()
    {
        qxtest::DialogScript script;
        TSelectTarafHesabOpen o = open(THVK_AccCode, CompanyOptions().Acc_Bestan, -1);
        o.guysEnabled = o.personnelEnabled = false;
        Shown s(o);
        QCOMPARE(s.d.cxPageControl1->currentWidget(), s.d.TabAccCode);
        QCOMPARE(s.d.AccPages->currentWidget(), s.d.AllPage);
        QVERIFY(!qxtest::Column(s.d.MsAccAll, u"Acc_Code").contains(QStringLiteral("3001")));      // level 2
        QVERIFY(!qxtest::Column(s.d.MsAccAll, u"Acc_Code").contains(QStringLiteral("10020001")));  // has children
        s.d.E_AccCode->setText(QStringLiteral("50010002"));
        QCOMPARE(codes(s.d.MsAccAll, u"Acc_Code"), QStringLiteral("50010002"));
        QTest::keyClick(s.d.GridAccAll, Qt::Key_Return);
        QCOMPARE(s.d.result(), int(mrOk));
        QCOMPARE(s.d.Selected_TH.TH_SelectedKind, SK_AccCode);
        QCOMPARE(s.d.Selected_TH.TH_Dem_AccCode, QStringLiteral("50010002"));
        QCOMPARE(s.d.Selected_TH.TH_Code, QStringLiteral("50010002"));
        QVERIFY(!s.d.Selected_TH.TH_Name.isEmpty());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // A name only: no heading demanded; a party without an account under its nature's
    // heading cannot be taken.
    void aNameOnly()
    {
        qxtest::DialogScript script;
        Shown s(open(THVK_Guys, QString(), 2));
        QVERIFY(s.on(QStringLiteral("Guy_Code"), QStringLiteral("1022"), s.d.MsGuys));
        s.d.GuysGridChoose();
        QCOMPARE(s.d.result(), int(mrOk));
        QCOMPARE(s.d.Selected_TH.TH_Name, QStringLiteral("خرده خریدار"));
        w->year(QStringLiteral("UPDATE dbo.Guys_Acc SET P_Code = '10020002' WHERE G_Code = '1021'"));
        Shown t(open(THVK_Guys, QString(), 2));
        QVERIFY(t.on(QStringLiteral("Guy_Code"), QStringLiteral("1021"), t.d.MsGuys));
        script.Answer(mrClose);
        t.d.GuysGridChoose();
        QCOMPARE(script.LastText(), kMsgTHNoFittingAccount);
        QVERIFY(t.d.isVisible());
        script.Answer(mrClose);
        t.d.Confirm();   // the failed choice stands: refused until chosen again
        QCOMPARE(script.LastText(), kMsgTHWrongAccount);
        QVERIFY(t.d.isVisible());
        w->year(QStringLiteral("UPDATE dbo.Guys_Acc SET P_Code = '10020001' WHERE G_Code = '1021'"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Personnel with its account under the demanded heading, and without one.
    void personnelWithAndWithoutItsAccount()
    {
        qxtest::DialogScript script;
        Shown s(open(THVK_Personnel, CompanyOptions().Acc_Bestan, 2));
        QCOMPARE(s.d.cxPageControl1->currentWidget(), s.d.TabPersonnel);
        QVERIFY(s.on(QStringLiteral("P_Code"), QStringLiteral("31"), s.d.MsPersonnel));
        QTest::keyClick(s.d.GridPersonnel, Qt::Key_Return);
        QCOMPARE(s.d.result(), int(mrOk));
        QCOMPARE(s.d.Selected_TH.TH_SelectedKind, Sk_Personnel);
        QCOMPARE(s.d.Selected_TH.TH_Dem_AccCode, QStringLiteral("3001000100031"));
        QCOMPARE(s.d.Selected_TH.TH_Tell, QStringLiteral("021-5"));
        Shown t(open(THVK_Personnel, CompanyOptions().Acc_Bestan, 2));
        QVERIFY(t.on(QStringLiteral("P_Code"), QStringLiteral("32"), t.d.MsPersonnel));
        script.Answer(mrClose);
        t.d.PersonnelGridChoose();
        QCOMPARE(script.LastText(), kMsgTHNoFittingAccount);
        QVERIFY(t.d.isVisible());
        // No heading demanded: the member alone.
        Shown u(open(THVK_Personnel, QString(), 2));
        QVERIFY(u.on(QStringLiteral("P_Code"), QStringLiteral("32"), u.d.MsPersonnel));
        u.d.PersonnelGridChoose();
        QCOMPARE(u.d.result(), int(mrOk));
        QCOMPARE(u.d.Selected_TH.TH_Dem_AccCode, QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The kind and buyer-kind filters (colleagues with buyers and with sellers; the
    // buyer kind only on buyers), the advertising group, the user's visible parties.
    void theListsFilters()
    {
        Shown s(open(THVK_Guys, QString(), 0));
        // The advertising groups only, no blank entry that lifts a chosen group's condition.
        QCOMPARE(s.d.Cb_Group->findText(QString()), -1);
        QVERIFY(s.d.Cb_Group->findData(901) >= 0);
        const struct {
            int kind, buyer;
            const char* codes;
        } cases[] = {{0, 0, "1021,1022,1024"}, {1, 0, "1023,1024"}, {2, 0, "1021,1022,1023,1024"},
                     {3, 0, "1024"},           {0, 1, "1021,1024"},  {0, 2, "1022"},
                     {1, 2, "1023,1024"}};
        for (const auto& c : cases) {
            s.d.Rz_Buyer->SetItemIndex(c.buyer);
            s.d.RzRadioGroup1->SetItemIndex(c.kind);
            s.d.FilterGuys();
            QCOMPARE(codes(s.d.MsGuys), QString::fromLatin1(c.codes));
            QCOMPARE(s.d.Rz_Buyer->isEnabled(), c.kind == 0);
        }
        s.d.Rz_Buyer->SetItemIndex(0);
        s.d.RzRadioGroup1->SetItemIndex(2);
        s.d.Cb_Group->setCurrentIndex(s.d.Cb_Group->findData(901));
        emit s.d.Cb_Group->activated(s.d.Cb_Group->currentIndex());
        QCOMPARE(codes(s.d.MsGuys), QStringLiteral("1021,1023"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("6401"));
        Shown v(open(THVK_Guys, QString(), 2));
        QCOMPARE(codes(v.d.MsGuys), QStringLiteral("1021,1023"));
        // The searches: every word of the name, the code by pattern.
        v.d.E_GName->setText(QStringLiteral("پخش"));
        QCOMPARE(codes(v.d.MsGuys), QStringLiteral("1023"));
        v.d.E_GCode->setText(QStringLiteral("21"));
        QCOMPARE(codes(v.d.MsGuys), QStringLiteral("1021"));
        // A receipt opens on the sellers; where the user sees none of them, on all parties.
        SetSessionValue(&TSession::VisGuys, QStringLiteral("ALL"));
        Shown sellers(open(THVK_Guys, CompanyOptions().Acc_Bestan, 1));
        QCOMPARE(sellers.d.RzRadioGroup1->ItemIndex(), 1);
        QCOMPARE(codes(sellers.d.MsGuys), QStringLiteral("1023,1024"));
        SetSessionValue(&TSession::VisGuys, QStringLiteral("6405"));
        Shown none(open(THVK_Guys, CompanyOptions().Acc_Bestan, 1));
        QCOMPARE(none.d.RzRadioGroup1->ItemIndex(), 2);
        QCOMPARE(codes(none.d.MsGuys), QStringLiteral("1021,1022"));
        // A click on the sellers shows the empty list the user asked for.
        none.d.RzRadioGroup1->SetItemIndex(1);
        none.d.FilterGuys();
        QCOMPARE(codes(none.d.MsGuys), QString());
    }

    // "#%code#%" from a card chooses and confirms a listed party; an unlisted code nothing.
    void aCodeBetweenTheMarksIsChosenAtOnce()
    {
        Shown s(open(THVK_Guys, CompanyOptions().Acc_Bedeh, 2));
        s.d.E_GName->setText(QStringLiteral("#%9999#%"));
        QVERIFY(s.d.isVisible());
        QCOMPARE(s.d.Selected_TH.TH_SelectedKind, SK_NonSelected);
        s.d.E_GName->setText(QStringLiteral("#%10"));
        QCOMPARE(codes(s.d.MsGuys), QStringLiteral("1021,1022,1023,1024"));   // no name filter meanwhile
        s.d.E_GName->setText(QStringLiteral("#%1023#%"));
        QCOMPARE(s.d.result(), int(mrOk));
        QCOMPARE(s.d.Selected_TH.TH_Code, QStringLiteral("1023"));
        QCOMPARE(s.d.Selected_TH.TH_Dem_AccCode, QStringLiteral("3001000100001"));
    }

    // The trade rule on both lists: periodic withholds the sales account's whole group,
    // perpetual only what lies under its parent; the user's visible accounts only.
    void theAccountListsRules()
    {
        for (const bool periodic : {true, false}) {
            SetCompanyOption(&TCompanyOptions::Accountingkind, periodic);
            Shown s(open(THVK_AccCode, QString(), -1));
            s.d.ShowTree(true);
            const QStringList groups = qxtest::Column(s.d.MsTree, u"Acc_Code");
            const QStringList all = qxtest::Column(s.d.MsAccAll, u"Acc_Code");
            QCOMPARE(groups.contains(QStringLiteral("6")), !periodic);
            QCOMPARE(groups.contains(QStringLiteral("7")), !periodic);
            const bool anySix = std::any_of(all.begin(), all.end(), [](const QString& c) { return c.startsWith(u'6'); });
            const bool underSales = std::any_of(all.begin(), all.end(), [](const QString& c) { return c.startsWith(u"60010001"); });
            QCOMPARE(anySix, !periodic);
            QVERIFY(!underSales);
        }
        SetSessionValue(&TSession::VisAcc, QStringLiteral("6402"));
        Shown v(open(THVK_AccCode, QString(), -1));
        v.d.ShowTree(true);
        QCOMPARE(codes(v.d.MsTree, u"Acc_Code"), QStringLiteral("5"));
        QCOMPARE(codes(v.d.MsAccAll, u"Acc_Code"), QString());
    }

    // The tree, one level at a time: down to a subsidiary account that takes articles;
    // an empty subsidiary level back to the groups; an empty general level and an empty
    // group list close the picker.
    void theTreeWalk()
    {
        qxtest::DialogScript script;
        // A user who sees headings but not what lies under them: the empty levels.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("6403"));
        {
            Shown s(open(THVK_AccCode, CompanyOptions().Acc_Bestan, -1));
            s.d.ShowTree(true);
            QCOMPARE(s.d.TreeLevel(), 0);
            QCOMPARE(codes(s.d.MsTree, u"Acc_Code"), QStringLiteral("1,5"));
            QVERIFY(s.on(QStringLiteral("Acc_Code"), QStringLiteral("1"), s.d.MsTree));
            QTest::keyClick(s.d.GridTree[0], Qt::Key_Return);
            QCOMPARE(s.d.TreeLevel(), 1);
            QCOMPARE(TFSelectTarafHesab::TreeParent(), QStringLiteral("1"));
            QVERIFY(!s.d.L_Groh->text().isEmpty());
            s.d.TreeGridChoose();   // 1002
            QCOMPARE(s.d.TreeLevel(), 2);
            QVERIFY(s.on(QStringLiteral("Acc_Code"), QStringLiteral("10020001"), s.d.MsTree));
            s.d.TreeGridChoose();   // it has children: its detail accounts
            QCOMPARE(s.d.TreeLevel(), 3);
            QVERIFY(!s.d.L_Moein->text().isEmpty());
            script.Answer(mrClose);
            QTest::keyClick(s.d.GridTree[3], Qt::Key_Return);   // none the user may see
            QCOMPARE(script.LastText(), kMsgTHNoDetail);
            QCOMPARE(s.d.TreeLevel(), 0);
            QVERIFY(s.d.L_Moein->text().isEmpty() && s.d.L_Groh->text().isEmpty());
            s.d.MsTree.Locate(u"Acc_Code", QStringLiteral("5"));
            s.d.TreeGridChoose();
            s.d.TreeGridChoose();   // 5001, whose subsidiary accounts the user may not see
            script.Answer(mrClose);
            s.d.TreeGridChoose();
            QCOMPARE(script.LastText(), kMsgTHNoSubsidiary);
            QCOMPARE(s.d.TreeLevel(), 0);
            QVERIFY(s.d.isVisible());
            QCOMPARE(s.d.Selected_TH.TH_SelectedKind, SK_NonSelected);   // nothing taken meanwhile
        }
        SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        Shown s(open(THVK_AccCode, CompanyOptions().Acc_Bestan, -1));
        s.d.ShowTree(true);
        s.d.MsTree.Locate(u"Acc_Code", QStringLiteral("5"));
        s.d.TreeGridChoose();
        QVERIFY(s.on(QStringLiteral("Acc_Code"), QStringLiteral("5001"), s.d.MsTree));
        s.d.TreeGridChoose();
        QVERIFY(s.on(QStringLiteral("Acc_Code"), QStringLiteral("50010002"), s.d.MsTree));
        s.d.TreeGridChoose();
        QCOMPARE(s.d.result(), int(mrOk));
        QCOMPARE(s.d.Selected_TH.TH_Dem_AccCode, QStringLiteral("50010002"));
        QCOMPARE(s.d.Selected_TH.TH_Name, s.d.L_Moein->text());

        // "انتخاب" with nothing chosen acts as a double-click: it walks down the tree and
        // says why at an empty level; on an empty all-codes list it says so.
        {
            const qsizetype said = script.Texts().size();
            Shown b(open(THVK_AccCode, CompanyOptions().Acc_Bestan, -1));
            b.d.ShowTree(true);
            QVERIFY(b.on(QStringLiteral("Acc_Code"), QStringLiteral("5"), b.d.MsTree));
            QTest::mouseClick(b.d.B_Select, Qt::LeftButton);
            QCOMPARE(b.d.TreeLevel(), 1);
            QVERIFY(!b.d.L_Groh->text().isEmpty());
            QVERIFY(b.on(QStringLiteral("Acc_Code"), QStringLiteral("5001"), b.d.MsTree));
            QTest::mouseClick(b.d.B_Select, Qt::LeftButton);
            QCOMPARE(b.d.TreeLevel(), 2);
            QVERIFY(b.on(QStringLiteral("Acc_Code"), QStringLiteral("50010002"), b.d.MsTree));
            QTest::mouseClick(b.d.B_Select, Qt::LeftButton);
            QCOMPARE(b.d.result(), int(mrOk));
            QCOMPARE(b.d.Selected_TH.TH_Dem_AccCode, QStringLiteral("50010002"));
            QCOMPARE(b.d.L_Moein->text(), b.d.Selected_TH.TH_Name);
            QCOMPARE(script.Texts().size(), said);  // nothing said on the way
        }
        {
            SetSessionValue(&TSession::VisAcc, QStringLiteral("6402"));  // sees headings only: no selectable account
            Shown a(open(THVK_AccCode, QString(), -1));
            QCOMPARE(a.d.AccPages->currentWidget(), a.d.AllPage);
            script.Answer(mrClose);
            QTest::mouseClick(a.d.B_Select, Qt::LeftButton);
            QCOMPARE(script.LastText(), kMsgTHNoAccounts);
            QVERIFY(a.d.isVisible());
            QCOMPARE(a.d.Selected_TH.TH_SelectedKind, SK_NonSelected);
            SetSessionValue(&TSession::VisAcc, QStringLiteral("ALL"));
        }

        // An empty general level (a group whose accounts the user may not see) closes the
        // picker.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("6404"));
        Shown g(open(THVK_AccCode, QString(), -1));
        g.d.ShowTree(true);
        QVERIFY(g.on(QStringLiteral("Acc_Code"), QStringLiteral("8"), g.d.MsTree));
        g.d.TreeGridChoose();
        QCOMPARE(g.d.TreeLevel(), 1);
        script.Answer(mrClose);
        g.d.TreeGridChoose();
        QCOMPARE(script.LastText(), kMsgTHNoGeneral);
        QCOMPARE(g.d.result(), int(mrCancel));
        // No group the user may see: the picker closes.
        SetSessionValue(&TSession::VisAcc, QStringLiteral("6401"));
        Shown e(open(THVK_AccCode, QString(), -1));
        e.d.ShowTree(true);
        script.Answer(mrClose);
        e.d.TreeGridChoose();
        QCOMPARE(script.LastText(), kMsgTHNoGroups);
        QCOMPARE(e.d.result(), int(mrCancel));
        QCOMPARE(e.d.Selected_TH.TH_SelectedKind, SK_NonSelected);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // In branch mode the strip is off and the centre's own party is refused.
    void theCentresPartyInBranchMode()
    {
        qxtest::DialogScript script;
        qxtest::Kept<QString> centre(FDM1->CntCodeInBranch);
        SetInstallationValue(&TInstallation::BranchMode, true);
        FDM1->CntCodeInBranch = QStringLiteral("1023");
        Shown s(open(THVK_Guys, CompanyOptions().Acc_Bestan, 1));
        QVERIFY(!s.d.cxHeader1->isEnabled());
        QVERIFY(s.on(QStringLiteral("Guy_Code"), QStringLiteral("1023"), s.d.MsGuys));
        script.Answer(mrClose);
        s.d.GuysGridChoose();
        QCOMPARE(script.LastText(), kMsgTHCentre);
        QVERIFY(s.d.isVisible());
        QVERIFY(s.on(QStringLiteral("Guy_Code"), QStringLiteral("1024"), s.d.MsGuys));
        s.d.GuysGridChoose();
        QCOMPARE(s.d.result(), int(mrOk));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Both default headings empty: a caller that demanded an account is refused, one that
    // did not gets the party alone.
    void noHeadingForADemandedAccount()
    {
        qxtest::DialogScript script;
        qxtest::Kept<QString> b(&TCompanyOptions::Acc_Bedeh), c(&TCompanyOptions::Acc_Bestan);
        const QString demanded = CompanyOptions().Acc_Bedeh;
        SetCompanyOption(&TCompanyOptions::Acc_Bedeh, {});
        SetCompanyOption(&TCompanyOptions::Acc_Bestan, {});
        Shown s(open(THVK_Guys, demanded, 2));
        QVERIFY(s.on(QStringLiteral("Guy_Code"), QStringLiteral("1021"), s.d.MsGuys));
        s.d.GridGuys->SyncSelection();
        // Enter on the grid (a double-click) refuses at once, as "انتخاب" does.
        script.Answer(mrClose);
        s.d.GridGuys->setFocus();
        QTest::keyClick(s.d.GridGuys, Qt::Key_Return);
        QCOMPARE(script.Texts(), QStringList{kMsgTHWrongAccount});
        QVERIFY(s.d.isVisible());
        QCOMPARE(s.d.Selected_TH.TH_Dem_AccCode, QString());
        // So does a card's code between the marks.
        script.Answer(mrClose);
        QTest::keyClicks(s.d.E_GName, QStringLiteral("#%1021#%"));
        QCOMPARE(script.Texts(), (QStringList{kMsgTHWrongAccount, kMsgTHWrongAccount}));
        QVERIFY(s.d.isVisible());
        script.Answer(mrClose);
        QTest::mouseClick(s.d.B_Select, Qt::LeftButton);
        QCOMPARE(script.Texts().size(), 3);
        QCOMPARE(script.LastText(), kMsgTHWrongAccount);
        Shown t(open(THVK_Guys, QString(), 2));
        QVERIFY(t.on(QStringLiteral("Guy_Code"), QStringLiteral("1021"), t.d.MsGuys));
        t.d.GridGuys->SyncSelection();
        t.d.GridGuys->setFocus();
        QTest::keyClick(t.d.GridGuys, Qt::Key_Return);
        QCOMPARE(t.d.result(), int(mrOk));
        QCOMPARE(t.d.Selected_TH.TH_Dem_AccCode, QString());
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The balance column, only when the company asks for it: debit less credit of the
    // party's accounts, closing vouchers left out, as the balance functions give it.
    void theBalanceColumn()
    {
        qxtest::Kept<bool> calc(&TCompanyOptions::CalcMandeInSelectTaraf);
        w->year(QStringLiteral(
            "INSERT INTO dbo.HeadS (A_Num, M_Num, User_Date, Fiexd) VALUES (9001, 9001, localtimestamp, false), "
            "  (9002, 9002, localtimestamp, false);"
            "INSERT INTO dbo.Special_Voucher (A_Num, M_Num, S_Date, S_Type) VALUES (9002, 9002, localtimestamp, 'CloseAcc');"
            "INSERT INTO dbo.Sanad (Num, Acc_Code, Type, BEDEH, BESTAN) VALUES (9001, '1002000100003', false, 700, 0), "
            "  (9001, '1002000100003', true, 0, 900), (9002, '1002000100003', false, 5000, 0)"));
        for (const bool on : {false, true}) {
            SetCompanyOption(&TCompanyOptions::CalcMandeInSelectTaraf, on);
            Shown s(open(THVK_Guys, QString(), 2));
            QVERIFY(s.on(QStringLiteral("Guy_Code"), QStringLiteral("1024"), s.d.MsGuys));
            QCOMPARE(s.d.MsGuys.FieldByName(u"Gmandeh").IsNull(), !on);
            QCOMPARE(s.d.GridGuys->IsColumnShown(QStringLiteral("Gmandeh")), on);
            if (on) {
                QCOMPARE(s.d.MsGuys.FieldByName(u"Gmandeh").AsCurrency(), Currency::FromRials(200));
                // Its display format "###.###.###.###.###.###.###".
                QAbstractItemModel* model = s.d.GridGuys->model();
                QString shown;
                for (int r = 0; r < model->rowCount(); ++r)
                    if (model->index(r, s.d.GridGuys->ModelColumn(QStringLiteral("Guy_Code"))).data().toString().trimmed() == u"1024")
                        shown = model->index(r, s.d.GridGuys->ModelColumn(QStringLiteral("Gmandeh"))).data().toString();
                QCOMPARE(shown,
                         grid::FormatNumber(QStringLiteral("###.###.###.###.###.###.###"), QStringLiteral("200.0000")));
                // A saved layout that hid the column does not hide it while the option is on.
                s.d.GridGuys->ShowColumn(QStringLiteral("Gmandeh"), false);
                QVERIFY(s.d.GridGuys->SaveLayout());
                Shown again(open(THVK_Guys, QString(), 2));
                QVERIFY(again.d.GridGuys->IsColumnShown(QStringLiteral("Gmandeh")));
                again.d.GridGuys->ResetLayout();
                QCOMPARE(w->yearValue(QStringLiteral("SELECT abs(dbo.GuysBedeh('1024', 'ACC', NULL, 0, 0) - "
                                                     "dbo.GuysBestan('1024', 'ACC', NULL, 0, 0))::numeric(19,0)")).toString(),
                         QStringLiteral("200"));
                QVERIFY(s.on(QStringLiteral("Guy_Code"), QStringLiteral("1021"), s.d.MsGuys));
                QCOMPARE(s.d.MsGuys.FieldByName(u"Gmandeh").AsCurrency(), Currency());
            }
        }
        w->year(QStringLiteral("DELETE FROM dbo.Sanad WHERE Num IN (9001, 9002); DELETE FROM dbo.Special_Voucher WHERE A_Num = 9002;"
                               "DELETE FROM dbo.HeadS WHERE A_Num IN (9001, 9002)"));
    }

    // The keys of the pages and boxes, the company's default party, the saved layout of
    // the party grid, the on-screen keyboard of the point-of-sale edition.
    void keysDefaultsLayoutAndKeyboard()
    {
        qxtest::Kept<QString> exe(&TInstallation::AppExeName);
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("QXPOS"));
        SetCompanyOption(&TCompanyOptions::Def_G_Code, QStringLiteral("1023"));
        {
            Shown s(open(THVK_Guys, QString(), 2));
            QCOMPARE(s.d.MsGuys.FieldByName(u"Guy_Code").AsString(), QStringLiteral("1023"));
            QCOMPARE(s.d.Selected_TH.TH_SelectedKind, SK_NonSelected);   // moved to, not chosen
            QVERIFY(s.d.B_Keyboard->isVisibleTo(&s.d));
            QCOMPARE(s.d.E_GName->width(), 286);
            QTest::mouseClick(s.d.B_Keyboard, Qt::LeftButton);
            QVERIFY(s.d.KeyboardPanel->isVisibleTo(&s.d));
            for (QPushButton* k : s.d.KeyboardPanel->findChildren<QPushButton*>())
                if (k->text() == QStringLiteral("پ") || k->text() == QStringLiteral("خ"))
                    QTest::mouseClick(k, Qt::LeftButton);
            QCOMPARE(s.d.E_GName->text(), QStringLiteral("خپ"));
            QTest::keyClick(s.d.E_GName, Qt::Key_Delete);
            QCOMPARE(s.d.E_GName->text(), QString());
            QTest::keyClick(s.d.E_GName, Qt::Key_Down);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.d.E_GCode));
            QTest::keyClick(s.d.E_GCode, Qt::Key_Return);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.d.GridGuys));
            QTest::keyClick(s.d.GridGuys, Qt::Key_2, Qt::ControlModifier);
            QCOMPARE(s.d.cxPageControl1->currentWidget(), s.d.TabAccCode);
            QVERIFY(!s.d.cxHeader1->isEnabled());
            QTest::keyClick(s.d.E_AccName, Qt::Key_T, Qt::ControlModifier);
            QCOMPARE(s.d.AccPages->currentWidget(), s.d.TreePage);
            QVERIFY(s.d.B_ChangeSel->isVisibleTo(&s.d));
            QTest::keyClick(s.d.E_TreeName, Qt::Key_3, Qt::ControlModifier);
            QCOMPARE(s.d.cxPageControl1->currentWidget(), s.d.TabPersonnel);
            QTest::keyClick(s.d.E_PName, Qt::Key_1, Qt::ControlModifier);
            QCOMPARE(s.d.cxPageControl1->currentWidget(), s.d.TabGyys);
            QCOMPARE(s.d.RzRadioGroup1->ItemIndex(), 2);
            QTest::keyClick(s.d.GridGuys, Qt::Key_F6);
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(s.d.E_GName));
            // The layout the user made, kept for the next showing.
            s.d.GridGuys->ShowColumn(QStringLiteral("Mobile"), true);
            s.d.GridGuys->SetColumnWidth(QStringLiteral("G_Name"), 199);
            QVERIFY(s.d.GridGuys->SaveLayout());
        }
        SetCompanyOption(&TCompanyOptions::Def_G_Code, {});
        SetInstallationValue(&TInstallation::AppExeName, QStringLiteral("CORVANTISEN"));
        Shown t(open(THVK_Guys, QString(), 2));
        QVERIFY(t.d.GridGuys->IsColumnShown(QStringLiteral("Mobile")));
        QCOMPARE(t.d.GridGuys->ColumnWidth(QStringLiteral("G_Name")), 199);
        QVERIFY(!t.d.B_Keyboard->isVisibleTo(&t.d));
        QCOMPARE(t.d.E_GName->width(), 315);
        t.d.GridGuys->ResetLayout();
    }
};

QX_TEST_CLASS(TstPicker)
#include "tst_picker.moc"
