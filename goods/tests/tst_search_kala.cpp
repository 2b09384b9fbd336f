// The goods choice driven as a document screen uses it: the page of every caller kind,
// the columns a user's rights hide (and the column chooser no longer offers), the stock of
// all warehouses with one and with two visible warehouses, the side panel's condition per
// kind with its values bound, Delete in a filter box dropping the caller's own filter, the
// outside-supplier refusal of business kind 8, the keys, the retail editions' own layouts,
// typing that sends nothing to the server, and the maintenance of goods from the dialog
// (refusals, messages, the list read again after a deletion).

#include "core/UAccess.h"
#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/URavuduRights.h"
#include "core/USession.h"
#include "goods/search/USearchKala.h"
#include "goods/search/USearchKalaGoods.h"
#include "platform/grid/GridView.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QApplication>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <memory>

namespace {

// A stand-in goods editor: what the real one gives back is set by the test's script.
class TStandInKalaEditor : public QDialog {
    Q_OBJECT
public:
    // The object name is fixed here because the script and the dialog under test know the editor
    // only as a QDialog with dynamic properties, never as this class.
    explicit TStandInKalaEditor(QWidget* owner) : QDialog(owner) { setObjectName(QStringLiteral("FKala_NE")); }
    // Q_INVOKABLE lets the method be called by name through the meta-object. The mark it leaves is
    // read in maintenanceEditor, which proves that FormInit had run by the time the editor was on
    // the screen.
    Q_INVOKABLE void FormInit() { setProperty("Inited", true); }
};

// Reads one field of every row in the data set's present order and under its present filter, so a
// single comparison checks both which rows are left and how they are sorted. The cursor ends on
// the first row; a test that cares about the position must read it before calling this or locate
// again afterwards.
QStringList column(db::DataSet& d, const char16_t* field)
{
    QStringList l;
    d.First();
    while (!d.Eof()) {
        l << d.FieldByName(field).AsString();
        d.Next();
    }
    // Rewinds so that the cursor is not left past the last row, where a following field read would
    // have no row to read from.
    d.First();
    return l;
}

// The row a person puts the cursor on.
void pick(TFSearchKala& f, db::DataSet& ds, const char* code)
{
    // A code that is not in the list fails the test here, but QVERIFY returns only from this
    // helper, so the calling test still runs on.
    QVERIFY(ds.Locate(u"K_Code", QString::fromLatin1(code)));
    // The data set is moved first and the view brought after it, so that an action started from
    // the dialog works on the row just located.
    f.ActiveView()->SyncSelection();
}

} // namespace

// One company database serves the whole class, and Qt Test runs the slots in the order they are
// declared, so the data one test leaves is what the next one finds. The reading tests come first.
// maintenanceDelete removes K3 and inserts it again, and maintenanceEditor, which renames K1 and
// adds a fourth goods item, stands last. A new test that counts rows belongs before it.
class TstSearchKala : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    // The values found before the tests: the two session values go back once, in cleanupTestCase,
    // and the business kind after every test, in cleanup.
    QString savedVisKala, savedVisAnbar;
    int savedBusiness = 8;

    void openList(const QString& warehouses = QStringLiteral("ALL"))
    {
        // The visible warehouses come from a query parameter, so the data set is closed, given the
        // new value and opened again. "ALL" lets both test warehouses through and "101" just one,
        // which is what decides the all-warehouse stock column in columnsByRight.
        FDM1->TAnbarID.Close();
        FDM1->TAnbarID.ParamByName(u"ViAnbar").SetAsString(warehouses);
        FDM1->TAnbarID.Open();
        // The goods list is read for warehouse 101, where K1 has stock 5, K2 has 0 and K3 has 3.
        // The row counts and stock comparisons below rest on these numbers.
        FDM1->OpenKalaList(FDM1->MsKalaExits, QStringLiteral("101"));
    }
    // Builds and shows a dialog on the given query, or on the shared goods list when none is
    // given. The dialog keeps only a pointer and puts the query's own order back when it is
    // destroyed, so the query must outlive it: declare a local query before the dialog.
    std::unique_ptr<TFSearchKala> dialog(F_kind kind, db::Query* q = nullptr)
    {
        auto f = std::make_unique<TFSearchKala>();
        // Kind and query are set before show(), since a shown dialog already has its page chosen
        // and its view bound, as pagePerKind checks.
        f->Factor_Kind = quint8(kind);
        f->DsKala = q ? q : &FDM1->MsKalaExits;
        f->show();
        // Lets the events raised by showing the window run, so that the tests look at a dialog
        // that has finished opening.
        QCoreApplication::processEvents();
        return f;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("searchkala"));
        // The rows are chosen so that each condition picks a different set. Group 12 holds K1 and
        // K3, only K1 has a maker, only K2 has no stock in warehouse 101, and only K3 has provider
        // kind 'E', the one refused as an outside supplier's. The names sort as K3, K1, K2, which
        // differs from the order by code, so a test can tell the two sortings apart.
        w->year(QStringLiteral(R"(
            INSERT INTO dbo.AnbarID (A_Code, A_Name) VALUES ('101', 'انبار يک'), ('102', 'انبار دو');
            INSERT INTO dbo.GI_Kala (GI_Code, GI_Name, GI_PCode, GI_Lvl) VALUES
                ('12', 'گروه دوازده', NULL, 1), ('12001', 'بخش يک', '12', 2), ('96', 'گروه شعبه', NULL, 1), ('96001', 'بخش شعبه', '96', 2);
            INSERT INTO dbo.Sazandeh (M_Code, SZ_Name) VALUES ('10000001', 'سازنده يک');
            INSERT INTO dbo.Unit1 (U_Code1, Name) VALUES (901, 'عدد آزمون');
            INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, M_Code, K_PrKH, K_PrFo, K_ProviderKind, U_Code1) VALUES
                ('K1', 'سيب قرمز', '12001', '10000001', 100, 200, 'I', 901), ('K2', 'موز زرد', '96001', NULL, 300, 400, 'I', 901),
                ('K3', 'سيب سبز', '12001', NULL, 50, 60, 'E', 901);
            INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K1', 5), ('101', 'K2', 0), ('101', 'K3', 3),
                ('102', 'K1', 1);)"));
        // The old values must be read before the lines below overwrite them.
        savedVisKala = Session().VisKala;
        savedVisAnbar = Session().VisAnbar;
        savedBusiness = Installation().BusinessKind;
        SetSessionValue(&TSession::VisKala, QStringLiteral("ALL"));
        SetSessionValue(&TSession::VisAnbar, QStringLiteral("ALL"));
        FDM1->BuildGoodsLookupSql();
    }
    void cleanupTestCase()
    {
        SetSessionValue(&TSession::VisKala, savedVisKala);
        SetSessionValue(&TSession::VisAnbar, savedVisAnbar);
        w.reset();
    }
    void init()
    {
        // Any kind other than 8 will do here: it keeps the outside-supplier refusal out of every
        // test but the one that sets 8 itself.
        SetInstallationValue(&TInstallation::BusinessKind, 1);
        // Value 1 opens the dialog sorted by name. Tests that expect K3 before K1 depend on it.
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 1);
        SetInstallationValue(&TInstallation::BranchMode, false);
        SetInstallationValue(&TInstallation::BranchRole, TBranchRole::None);
        // An empty hook is the state the "retail, no hook" case needs, and it also removes a hook
        // left behind by a test that stopped at a failed check.
        SetRavuduUserRightsHook({});
        // Runs last, so each test starts with a freshly opened list seen by a user of both
        // warehouses. Logging in is left to the tests, because the rights differ from one to the
        // next.
        openList();
    }
    void cleanup()
    {
        SetInstallationValue(&TInstallation::BusinessKind, savedBusiness);
        // The goods list is shared by the tests, and a local filter left on it would hide rows
        // from the next one.
        FDM1->MsKalaExits.SetFiltered(false);
    }

    // Every kind binds its own page's view and no other; an unset kind is the sale's.
    void pagePerKind_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("page");
        // The index is the kind and the value its page. Kinds 0 to 3 and 7 share the invoice page
        // 0, and kind 10, the award, has none, which is written as -1.
        const int pages[] = {0, 0, 0, 0, 1, 2, 3, 0, 4, 5, -1, 6};
        for (int k = 0; k < 12; ++k)
            QTest::newRow(qPrintable(QString::number(k))) << k << pages[k];
    }
    void pagePerKind()
    {
        QFETCH(int, kind);
        QFETCH(int, page);
        w->LoggedIn(QStringLiteral("5001"));
        QCOMPARE(SearchKalaPage(F_kind(kind)), page);
        auto f = dialog(F_kind(kind));
        // The order is that of the pages, so a view's place in this list can be compared directly
        // with the page number.
        const QList<grid::GridView*> views{f->Tv_Factor, f->Tv_GhabzAnbar, f->TV_TransKala, f->Tv_Trans_MC,
                                           f->TV_Rep, f->Tv_ManuFact, f->TV_BrFactor};
        // For the award kind the page is -1 and no index equals it, so the same loop then demands
        // that no view at all is bound.
        for (int i = 0; i < views.size(); ++i)
            QCOMPARE(views[i]->DataSet() != nullptr, i == page);
        if (page >= 0)
            QCOMPARE(f->PgcGrids->currentIndex(), page);
        // Neither kind nor query is set and the dialog is not shown: only the default is looked
        // at.
        TFSearchKala unset;
        QCOMPARE(unset.Kind(), F_kind::FK_FO);
    }

    // Without its right a column is gone and the chooser cannot bring it back; the stock of
    // all warehouses shows only to a user with two warehouses or more.
    void columnsByRight_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QStringList>("rights");
        QTest::addColumn<QString>("warehouses");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QStringList>("shown");
        // The four columns that depend on a right or on the kind: purchase price, sale price,
        // stock in the list's warehouse and stock in all warehouses.
        const QStringList all{"L_P_Kharid", "L_P_Forosh", "Mojodi", "All_Inventory"};
        // A sale shows its own price without any right, while the purchase price needs one. The
        // purchase row below is the mirror image.
        QTest::newRow("sale, none") << 0 << QStringList{} << "ALL" << QStringList{"L_P_Kharid", "Mojodi", "All_Inventory"}
                                    << QStringList{"L_P_Forosh"};
        QTest::newRow("sale, all, two warehouses")
            << 0 << QStringList{"User_CanSeePriceKH_InFo", "User_CanSeeKalaMojodi_InFo", "User_CanSeeMojodiInAllAnbar_InFo"}
            << "ALL" << QStringList{} << all;
        // The same rights as in the row above, but one visible warehouse: the right alone does not
        // bring the all-warehouse stock.
        QTest::newRow("sale, all, one warehouse")
            << 0 << QStringList{"User_CanSeePriceKH_InFo", "User_CanSeeKalaMojodi_InFo", "User_CanSeeMojodiInAllAnbar_InFo"}
            << "101" << QStringList{"All_Inventory"} << QStringList{"L_P_Kharid", "Mojodi"};
        QTest::newRow("purchase, none") << 1 << QStringList{} << "ALL" << QStringList{"L_P_Forosh", "Mojodi", "All_Inventory"}
                                        << QStringList{"L_P_Kharid"};
        // A return shows neither price by itself, so without rights all four columns are missing.
        QTest::newRow("sale return, none") << 2 << QStringList{} << "ALL" << all << QStringList{};
        // The stock right is named per kind: this one ends in InBKH where the sale's ends in InFo,
        // and it brings the stock column and nothing else.
        QTest::newRow("purchase return, stock") << 3 << QStringList{"User_CanSeeKalaMojodi_InBKH"} << "ALL"
                                                << QStringList{"L_P_Kharid", "L_P_Forosh", "All_Inventory"}
                                                << QStringList{"Mojodi"};
        QTest::newRow("retail, no hook") << 7 << QStringList{} << "ALL" << QStringList{"L_P_Kharid", "Mojodi", "All_Inventory"}
                                         << QStringList{"L_P_Omdeh"};
    }
    void columnsByRight()
    {
        QFETCH(int, kind);
        QFETCH(QStringList, rights);
        QFETCH(QString, warehouses);
        QFETCH(QStringList, absent);
        QFETCH(QStringList, shown);
        std::vector<QByteArray> keep;
        for (const QString& r : rights)
            keep.push_back(r.toLatin1());
        // The login comes first with an empty list of rights, and the case's rights are then
        // switched on one by one, so nothing but the rights named in the row is in force.
        w->LoggedIn(QStringLiteral("5001"), {});
        for (const QByteArray& r : keep)
            UserAccess.SetRaw(FindAccessEntry(QString::fromLatin1(r)), 1);
        // The list that init opened for both warehouses is opened again for the case's own, and
        // before the dialog is built, because the columns are settled as it opens.
        openList(warehouses);
        auto f = dialog(F_kind(kind));
        // Absence is checked on the field order and not on visibility: a column that is merely
        // hidden is also not shown, but the user could bring it back.
        for (const QString& c : absent)
            QVERIFY2(!f->Tv_Factor->FieldOrder().contains(c), qPrintable(c));
        for (const QString& c : shown)
            QVERIFY2(f->Tv_Factor->IsColumnShown(c), qPrintable(c));
    }

    // The retail kind's two rights come through core's hook.
    void retailRightsHook()
    {
        w->LoggedIn(QStringLiteral("5001"));
        // The first flag grants the stock and the second, refused here, the purchase price. With
        // both flags the same the test could not tell whether they had been swapped.
        SetRavuduUserRightsHook([] { return TRavuduUserRights{true, false}; });
        auto f = dialog(F_kind::FK_Ravudu);
        QVERIFY(f->Tv_Factor->IsColumnShown(QStringLiteral("Mojodi")));
        QVERIFY(!f->Tv_Factor->FieldOrder().contains(QStringLiteral("L_P_Kharid")));
        QVERIFY(!f->Tv_Factor->IsColumnShown(QStringLiteral("L_P_Forosh")));
        SetRavuduUserRightsHook({});
    }

    // The side panel's condition: what it compares by kind, every value bound.
    void sideCondition_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("choice");
        QTest::addColumn<QString>("compared");
        // The choice is the index in the side panel's radio group: 0 compares stock, 1 the
        // purchase price, 2 the sale price. The prices are fields of the goods row, while the
        // stock is read under a different alias from page to page.
        QTest::newRow("sale, stock") << 0 << 0 << "I.Mojodi > CAST(:SK_Value AS numeric)";
        QTest::newRow("sale, purchase price") << 0 << 1 << "K.K_PrKH > ";
        QTest::newRow("purchase return, sale price") << 3 << 2 << "K.K_PrFo > ";
        QTest::newRow("warehouse") << 4 << 0 << "I.Mojodi > ";
        QTest::newRow("transfer") << 5 << 0 << "S.Mojodi > ";
        QTest::newRow("production") << 9 << 0 << "K.All_Inventory > ";
        QTest::newRow("branch") << 11 << 0 << "BRI.Stock > ";
        // An empty text means that this page has no comparison, even though the test ticks
        // "greater" for it. The group condition is still expected.
        QTest::newRow("model transfer") << 6 << 0 << "";
    }
    void sideCondition()
    {
        QFETCH(int, kind);
        QFETCH(int, choice);
        QFETCH(QString, compared);
        w->LoggedIn(QStringLiteral("5001"));
        // The dialog is neither shown nor given a query: the condition is built from the state of
        // the controls alone.
        TFSearchKala f;
        f.Factor_Kind = quint8(kind);
        f.RbGreater->setChecked(true);
        f.RzRadioGroup1->SetItemIndex(choice);
        f.CxGroup->SetKeyValue(QStringLiteral("12"));
        QList<std::pair<QString, QVariant>> values;
        const QString cond = f.SideCondition(values).Text();
        // The leading AND lets the text be put straight after an existing WHERE clause, as the
        // &GI_Condition macro in the queries below does.
        QVERIFY(cond.startsWith(u" AND ("));
        // A main group is matched by the first two characters of the goods' group. With '12'
        // chosen, '12001' gives '12' and fits, while '96001' gives '96' and does not.
        QVERIFY(cond.contains(u"left(K.K_GI, 2) = CAST(:SK_Group AS text)"));
        // The chosen group must travel as a parameter; finding it quoted in the text would mean it
        // had been pasted into the statement.
        QVERIFY(!cond.contains(u"'12'"));
        if (compared.isEmpty())
            QVERIFY(!cond.contains(u"SK_Value"));
        else
            QVERIFY2(cond.contains(compared), qPrintable(cond));
        // With the group emptied and the comparison unticked nothing is left to ask, and the
        // result must be empty, not a bare pair of brackets.
        f.CxGroup->SetKeyValue(QVariant());
        f.RbGreater->setChecked(false);
        QVERIFY(f.SideCondition(values).IsEmpty());
    }

    // F6 narrows the handed list on the server; F5 gives it back whole; on a page other than
    // the invoice ones the comparison stays on stock.
    void sideFilterOnTheList()
    {
        w->LoggedIn(QStringLiteral("5001"));
        auto f = dialog(F_kind::FK_FO);
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 3);
        // F6 with nothing chosen must leave the macro empty and all three rows in place.
        QTest::keyClick(f->Edit1, Qt::Key_F6);
        QVERIFY(FDM1->MsKalaExits.Macro(u"GI_Condition").IsEmpty());
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 3);
        f->RbGreater->setChecked(true);
        // "Greater than 0" keeps K3 with 3 and K1 with 5 and drops K2 with 0. K3 comes first
        // because the rows are sorted by name.
        f->ED_Mojodi->SetValue(Currency());
        QTest::keyClick(f->Edit1, Qt::Key_F6);
        QCOMPARE(column(FDM1->MsKalaExits, u"K_Code"), (QStringList{"K3", "K1"}));
        // The conditions add up: group 12 alone would keep K1 and K3, and the maker then leaves
        // K1.
        f->CxGroup->SetKeyValue(QStringLiteral("12"));
        f->cxSazande->SetKeyValue(QStringLiteral("10000001"));
        QTest::keyClick(f->Edit1, Qt::Key_F6);
        QCOMPARE(column(FDM1->MsKalaExits, u"K_Code"), QStringList{"K1"});
        QTest::keyClick(f->Edit1, Qt::Key_F5);
        QVERIFY(FDM1->MsKalaExits.Macro(u"GI_Condition").IsEmpty());
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 3);
        // F5 must empty the controls as well as the condition; otherwise the next F6 would bring
        // the old choice back.
        QVERIFY(!f->RbGreater->isChecked());
        QVERIFY(!f->CxGroup->HasChoice());

        auto g = dialog(F_kind::FK_GhabzAnbar, &FDM1->MsKalaExistsToGhabz);
        // On the warehouse page a price is not offered for comparison, so choosing index 1 has to
        // fall back to 0, the stock.
        g->RzRadioGroup1->SetItemIndex(1);
        QCoreApplication::processEvents();
        QCOMPARE(g->RzRadioGroup1->ItemIndex(), 0);
    }

    // Delete in a filter box empties it and drops the caller's own Filter; the two filter
    // boxes narrow the loaded rows word by word.
    void filterBoxes()
    {
        w->LoggedIn(QStringLiteral("5001"));
        FDM1->MsKalaExits.Close();
        // A macro is part of the statement's text, so the list is closed and opened again for it
        // to count. The condition keeps K1 and K2 and leaves out K3, whose provider kind is 'E'.
        FDM1->MsKalaExits.SetMacro(u"Filter", db::SqlText("AND K.K_ProviderKind = 'I'"));
        FDM1->MsKalaExits.Open();
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 2);
        auto f = dialog(F_kind::FK_FO);
        // The words are typed in the reverse of their order in the name, so a plain search for the
        // whole text would find nothing.
        f->Ed_Filter->setText(QStringLiteral("قرمز سيب"));
        QCOMPARE(column(FDM1->MsKalaExits, u"K_Code"), QStringList{"K1"});
        // A plus sign separates words just as a space does.
        f->Ed_Filter->setText(QStringLiteral("قرمز+سيب"));
        QCOMPARE(column(FDM1->MsKalaExits, u"K_Code"), QStringList{"K1"});
        f->Ed_Filter->setFocus();
        QTest::keyClick(f->Ed_Filter, Qt::Key_Delete);
        QVERIFY(f->Ed_Filter->text().isEmpty());
        // The Delete key drops the caller's condition, and K3 coming back shows that the list was
        // really read again. The side panel's clear button is different: it leaves this macro
        // alone, as maintenanceDelete checks.
        QVERIFY(FDM1->MsKalaExits.Macro(u"Filter").IsEmpty());
        QCOMPARE(FDM1->MsKalaExits.RecordCount(), 3);
    }

    // Typing into the four boxes sends no statement: the session's last statement stays.
    void typingStaysLocal()
    {
        w->LoggedIn(QStringLiteral("5001"));
        auto f = dialog(F_kind::FK_FO);
        // The server process behind the tested connection, needed to find its row in
        // pg_stat_activity.
        const QVariant pid = w->co().ExecScalar(QStringLiteral("SELECT pg_backend_pid()"));
        // The watching is done over a second connection, because a probe sent over the tested one
        // would itself become that session's last statement.
        auto other = w->yearConnection();
        // The start time is joined to the text so that a statement repeated word for word is
        // noticed too.
        const QString probe = QStringLiteral("SELECT query_start::text || query FROM pg_stat_activity WHERE pid = %1").arg(pid.toInt());
        const QString before = other->ExecScalar(probe).toString();
        for (QLineEdit* box : {f->Edit1, f->Edit2, f->Ed_Filter, f->ED_CodeFilter}) {
            box->setFocus();
            for (const QChar c : QStringLiteral("سي1")) {
                // The events carry the character itself and no real key code, so the result does
                // not depend on the keyboard layout. Press and release are both sent because a box
                // may act on either.
                QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
                QApplication::sendEvent(box, &press);
                QApplication::sendEvent(box, &release);
            }
            // Guards against an empty success: a box that took no text would also send nothing to
            // the server.
            QVERIFY(!box->text().isEmpty());
            // Removing a character narrows or widens the rows just as typing does, and must stay
            // local as well.
            QTest::keyClick(box, Qt::Key_Backspace);
        }
        QCOMPARE(other->ExecScalar(probe).toString(), before);
    }

    // Business kind 8 refuses an outside supplier's goods for a purchase, a purchase return
    // and a receipt, and takes it for a sale and a dispatch note.
    void outsideSupplier_data()
    {
        QTest::addColumn<int>("kind");
        // Only kind 4 tells its cases apart by the screen, a receipt or a dispatch note; the other
        // rows carry 0 as a filler.
        QTest::addColumn<int>("screen");
        QTest::addColumn<bool>("refused");
        QTest::newRow("sale") << 0 << 0 << false;
        QTest::newRow("purchase") << 1 << 0 << true;
        QTest::newRow("purchase return") << 3 << 0 << true;
        QTest::newRow("receipt") << 4 << int(Type_GhbazAnbar::Resid_Kala) << true;
        QTest::newRow("dispatch note") << 4 << int(Type_GhbazAnbar::Havaleh_Kala) << false;
    }
    void outsideSupplier()
    {
        QFETCH(int, kind);
        QFETCH(int, screen);
        QFETCH(bool, refused);
        w->LoggedIn(QStringLiteral("5001"));
        // init has set the kind to 1, so the value is changed here, before the dialog is built.
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        auto f = dialog(F_kind(kind));
        f->ForReceipt = Type_GhbazAnbar(screen) == Type_GhbazAnbar::Resid_Kala;
        // K3 is the one goods item with provider kind 'E'.
        QVERIFY(FDM1->MsKalaExits.Locate(u"K_Code", QStringLiteral("K3")));
        qxtest::DialogScript script;
        // An answer is prepared only where a message is expected. In the accepted cases any
        // message would be unprepared and would show up in Unexpected().
        if (refused)
            script.Answer(mrOk);
        f->dxButton2Click();
        // A refusal keeps the dialog open for another choice, while an accepted choice closes it.
        QCOMPARE(f->isVisible(), refused);
        QCOMPARE(script.LastText(), refused ? kMsgSearchKalaOutsideSupplier : QString());
        // The cursor's row is the choice, so it must still be K3 whether the choice was refused or
        // taken.
        QCOMPARE(FDM1->MsKalaExits.FieldByName(u"K_Code").AsString(), QStringLiteral("K3"));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Choosing from an empty list says so and cancels; Enter walks the side panel.
    void emptyListAndPanel()
    {
        w->LoggedIn(QStringLiteral("5001"));
        db::Query none(&w->co());
        // A query that can never return a row but still carries both macros, so the dialog can
        // treat it like any other list.
        none.SetSQL(QStringLiteral("SELECT K_Code, K_Name1, K_Code AS K_UserCode FROM dbo.KalaId K WHERE false &GI_Condition &Filter"));
        none.Open();
        auto f = dialog(F_kind::FK_FO, &none);
        qxtest::DialogScript script;
        script.Answer(mrOk);
        QTest::keyClick(f->Tv_Factor, Qt::Key_Return);
        QCOMPARE(script.LastText(), kMsgSearchKalaEmpty);
        QCOMPARE(f->result(), int(mrCancel));
        auto g = dialog(F_kind::FK_FO);
        // Alt with the apostrophe opens the side panel together with the group's drop-down, which
        // the test then closes without choosing.
        QTest::keyClick(g->Edit1, Qt::Key_Apostrophe, Qt::AltModifier);
        QVERIFY(g->PanelFilter->isVisible());
        g->CxGroup->hidePopup();
        // Closed with no group: the group stays empty and the section closed.
        QVERIFY(!g->CxGroup->HasChoice());
        QVERIFY(!g->CxItem->isEnabled());
        // Enter passes over the section box, which is disabled while no group is chosen, and lands
        // on the maker.
        QTest::keyClick(g->CxGroup, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->cxSazande));
        QTest::keyClick(g->cxSazande, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(g->ED_Mojodi));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The keys: F8 and F7 to the boxes, Ctrl+F the panel, Enter in the grid chooses, Esc
    // cancels; the strip's keys do nothing in branch mode.
    void keys()
    {
        // The right to maintain goods is given so that the silence of F2 and F3 in branch mode,
        // checked further down, cannot come from a missing right, which would show the refusal
        // message.
        w->LoggedIn(QStringLiteral("5001"), {"F_Kala"});
        auto f = dialog(F_kind::FK_FO);
        QVERIFY(!f->PanelFilter->isVisible());
        // The key is sent to a button to show that it works outside the text boxes too.
        QTest::keyClick(f->B_Cancel, Qt::Key_F7);
        QVERIFY(f->Ed_Filter->hasFocus() || QApplication::focusWidget() == f->Ed_Filter);
        QTest::keyClick(f->Ed_Filter, Qt::Key_F8);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Edit1));
        QTest::keyClick(f->Edit1, Qt::Key_F, Qt::ControlModifier);
        QVERIFY(f->PanelFilter->isVisible());
        QTest::keyClick(f->Edit1, Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f->Edit2));
        // Enter in a box goes to the grid; it takes the second Enter, in the grid itself, to
        // choose the row.
        QTest::keyClick(f->Edit2, Qt::Key_Return);
        QTest::keyClick(f->Tv_Factor, Qt::Key_Return);
        QCOMPARE(f->result(), int(mrOk));
        auto g = dialog(F_kind::FK_FO);
        QTest::keyClick(g->Edit1, Qt::Key_Escape);
        QCOMPARE(g->result(), int(mrCancel));

        // Set before the dialog is built, as the maintenance strip is expected to be disabled from
        // the start.
        SetInstallationValue(&TInstallation::BranchMode, true);
        auto b = dialog(F_kind::FK_FO);
        QVERIFY(!b->cxHeader1->isEnabled());
        qxtest::DialogScript script;
        QTest::keyClick(b->Edit1, Qt::Key_F3);
        QTest::keyClick(b->Edit1, Qt::Key_F2);
        // No dialog at all may appear, neither an editor nor a message.
        QVERIFY(script.ShownDialogs().isEmpty());
        SetInstallationValue(&TInstallation::BranchMode, false);
        // The award kind has no page: the keys that go to the grid do nothing.
        auto a = dialog(F_kind::FK_Award);
        // With no page there is no current grid either, so these keys must be ignored without
        // reaching for one, and the dialog stays open.
        QTest::keyClick(a->Edit1, Qt::Key_Return);
        QTest::keyClick(a->Edit2, Qt::Key_Down);
        QVERIFY(a->isVisible());
    }

    // The first focus by KindOfSearchKala, the sorting keys on the rows read of any query
    // (nothing sent to the server, the query's own order given back), the character a
    // calling screen hands over. Every page's grid takes the company's grid style.
    void firstFocusAndSorting()
    {
        w->LoggedIn(QStringLiteral("5001"));
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 2);   // "C"
        // In force before the dialog is made, so that its grids can be compared with the company's
        // style.
        qxtest::HouseGridStyle style;
        auto c = dialog(F_kind::FK_FO);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(c->Edit2));
        QCOMPARE(qxtest::UnstyledGrids(*c), QStringList{});
        qxtest::SaveScreenshot(*c, QStringLiteral("screen-FSearchKala"));
        // Opening by code also sorts by code, whereas the default option opens sorted by name.
        QCOMPARE(FDM1->MsKalaExits.SortFields(), QStringLiteral("K_Code"));
        QCOMPARE(column(FDM1->MsKalaExits, u"K_Code"), (QStringList{"K1", "K2", "K3"}));
        // Ctrl+2 sorts by name: K3 and K1 share their first word and differ in the second, and K2
        // starts with a later letter.
        QTest::keyClick(c->Edit2, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(column(FDM1->MsKalaExits, u"K_Code"), (QStringList{"K3", "K1", "K2"}));
        // Destroying the dialog must take its sorting off the shared list.
        c.reset();
        QVERIFY(FDM1->MsKalaExits.SortFields().isEmpty());
        // A caller's own query without an order macro, on a page that sorts by the shown code.
        db::Query own(&w->co());
        // The shown code is the goods code reversed, K1 becoming 1K, so sorting by it can be
        // checked on its own column. The query's own order is descending, which neither sorting
        // key produces, so its return can be recognised.
        own.SetSQL(QStringLiteral("SELECT K.K_Code, K.K_Name1, reverse(K.K_Code) AS K_UserCode, 1 AS Mojodi, '101' AS A_Code "
                                  "FROM dbo.KalaId K WHERE true &GI_Condition &Filter ORDER BY K.K_Code DESC"));
        own.Open();
        auto o = dialog(F_kind::FK_GhabzAnbar, &own);
        const QVariant pid = w->co().ExecScalar(QStringLiteral("SELECT pg_backend_pid()"));
        auto other = w->yearConnection();
        const QString probe = QStringLiteral("SELECT query_start::text || query FROM pg_stat_activity WHERE pid = %1").arg(pid.toInt());
        // The same probe as in typingStaysLocal, read before the sorting keys and compared after
        // them.
        const QString before = other->ExecScalar(probe).toString();
        QTest::keyClick(o->Edit2, Qt::Key_2, Qt::ControlModifier);
        QCOMPARE(column(own, u"K_Code"), (QStringList{"K3", "K1", "K2"}));
        // The digit of the numeric pad has to work like the one in the main row.
        QTest::keyClick(o->Edit2, Qt::Key_1, Qt::ControlModifier | Qt::KeypadModifier);
        QCOMPARE(column(own, u"K_UserCode"), (QStringList{"1K", "2K", "3K"}));
        QCOMPARE(other->ExecScalar(probe).toString(), before);
        // The row is chosen before the dialog goes, to check that giving back the order does not
        // lose the user's position.
        QVERIFY(own.Locate(u"K_Code", QStringLiteral("K1")));
        o.reset();
        // The position must be read before column(), which moves the cursor to the first row.
        QCOMPARE(own.FieldByName(u"K_Code").AsString(), QStringLiteral("K1"));
        QCOMPARE(column(own, u"K_Code"), (QStringList{"K3", "K2", "K1"}));
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 0);   // "G"
        auto g = dialog(F_kind::FK_FO);
        QVERIFY(g->PanelFilter->isVisible());
        g.reset();
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 1);   // "N"
        TFSearchKala n;
        n.DsKala = &FDM1->MsKalaExits;
        // The dialog is not shown yet: the text lands in the name box and the cursor already moves
        // to the matching goods item, K2.
        PrefillSearchKala(n, QStringLiteral("موز"));
        QCOMPARE(n.Edit1->text(), QStringLiteral("موز"));
        QCOMPARE(FDM1->MsKalaExits.FieldByName(u"K_Code").AsString(), QStringLiteral("K2"));
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 3);   // "F"
        TFSearchKala fl;
        fl.DsKala = &FDM1->MsKalaExits;
        // With the filter box as first focus the character goes there, and the name box must stay
        // empty.
        PrefillSearchKala(fl, QStringLiteral("س"));
        QCOMPARE(fl.Ed_Filter->text(), QStringLiteral("س"));
        QVERIFY(fl.Edit1->text().isEmpty());
        SetCompanyOption(&TCompanyOptions::KindOfSearchKala, 1);
    }

    // The retail and point-of-sale editions keep layouts of their own.
    void layouts()
    {
        // The name is the page's own with a prefix that depends on the edition, and upper or lower
        // case in the edition's name makes no difference.
        QCOMPARE(SearchKalaLayoutName(0, QStringLiteral("corvantisen")), QStringLiteral("G_Factor"));
        QCOMPARE(SearchKalaLayoutName(0, QStringLiteral("QXPOS")), QStringLiteral("RG_Factor"));
        QCOMPARE(SearchKalaLayoutName(1, QStringLiteral("ravudu")), QStringLiteral("RG_GhabzAnbar"));
        QCOMPARE(SearchKalaLayoutName(6, QStringLiteral("BRANCH")), QStringLiteral("G_BrFactor"));
        // Without the stock right the column would be missing in any layout and its visibility
        // would prove nothing.
        w->LoggedIn(QStringLiteral("5001"), {"User_CanSeeKalaMojodi_InFo"});
        {
            // Each dialog lives in a block of its own and is gone before the next one opens, so
            // the hidden column can reach a later dialog only through the saved layout.
            TFSearchKala f;
            f.AppName = QStringLiteral("QXPOS");
            f.DsKala = &FDM1->MsKalaExits;
            f.show();
            QCoreApplication::processEvents();
            f.Tv_Factor->ShowColumn(QStringLiteral("Mojodi"), false);
            // Stores the layout with the stock column hidden; the last block, using the same
            // edition in lower case, finds it so.
            f.MenuItem1Click();
        }
        {
            TFSearchKala f;
            f.AppName = QStringLiteral("Corvantisen");
            f.DsKala = &FDM1->MsKalaExits;
            f.show();
            QCoreApplication::processEvents();
            QVERIFY(f.Tv_Factor->IsColumnShown(QStringLiteral("Mojodi")));
        }
        {
            TFSearchKala f;
            f.AppName = QStringLiteral("qxpos");
            f.DsKala = &FDM1->MsKalaExits;
            f.show();
            QCoreApplication::processEvents();
            QVERIFY(!f.Tv_Factor->IsColumnShown(QStringLiteral("Mojodi")));
            // Resets the grid so that the hidden stock column does not stay behind as the
            // edition's layout.
            f.Tv_Factor->ResetLayout();
        }
    }

    // Maintenance: each action refused without its right; a deletion's answers and the
    // handed query read again with the caller's conditions so the deleted row is gone; the
    // independent branch's rule; the change's wrong-code refusal; creation's locate.
    void maintenanceRefusals()
    {
        w->LoggedIn(QStringLiteral("5001"));
        auto f = dialog(F_kind::FK_FO);
        qxtest::DialogScript script;
        // The strip's sections are 0 for a change, 1 for a deletion and 2 for a creation. The user
        // has no right to any of them, so each ends in the refusal.
        for (int i = 0; i < 3; ++i) {
            script.Answer(mrOk);
            f->cxHeader1SectionClick(i);
            QCOMPARE(script.LastText(), kOperationRefusal);
        }
        QVERIFY(script.Unexpected().isEmpty());
    }

    void maintenanceDelete()
    {
        // The function gives one status with a message of its own (K2, -18), one without (K1,
        // -77), and really deletes anything else. Its parameter has the same name as the column,
        // so it is written Del_Kala.K_Code: the bare name would be ambiguous in PL/pgSQL. The
        // stock rows go before the goods row they belong to.
        w->year(QStringLiteral(R"(
            DO $$ BEGIN
            -- A stand-in that gives the statuses this test needs (the real one is the goods
            -- deletion's, tested there).
            IF true THEN
                CREATE OR REPLACE FUNCTION dbo.Del_Kala(K_Code text) RETURNS integer LANGUAGE plpgsql AS $f$
                BEGIN
                    IF Del_Kala.K_Code = 'K2' THEN RETURN -18; END IF;
                    IF Del_Kala.K_Code = 'K1' THEN RETURN -77; END IF;
                    DELETE FROM dbo.Inventory i WHERE i.K_Code = Del_Kala.K_Code;
                    DELETE FROM dbo.KalaId k WHERE k.K_Code = Del_Kala.K_Code;
                    RETURN 1;
                END $f$;
                GRANT EXECUTE ON FUNCTION dbo.Del_Kala(text) TO PUBLIC;
            END IF;
            END $$)"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Kala"});
        // A caller's own list with its own condition.
        db::Query own(&w->co());
        own.SetSQL(QStringLiteral("SELECT K.K_Code, K.K_Name1, K.K_Code AS K_UserCode, I.Mojodi, K.K_GI FROM dbo.KalaId K "
                                  "JOIN dbo.Inventory I ON I.K_Code = K.K_Code AND I.A_Code = '101' WHERE true "
                                  "&GI_Condition &Filter ORDER BY K.K_Code"));
        // The condition excludes none of the test's goods; it is there to be found unchanged at
        // the end.
        own.SetMacro(u"Filter", db::SqlText("AND K.K_GI <> '00000'"));
        own.Open();
        auto f = dialog(F_kind::FK_FO, &own);
        qxtest::DialogScript script;
        pick(*f, own, "K2");
        // Yes answers the question and OK closes the message with the outcome.
        script.Answer(mrYes).Answer(mrOk);
        f->cxHeader1SectionClick(1);
        QCOMPARE(script.LastText(), QStringLiteral("این کد کالا در یکی از فاکتورهای مربوط به شعب استفاده شده است"));
        pick(*f, own, "K1");
        script.Answer(mrYes).Answer(mrOk);
        f->cxHeader1SectionClick(1);
        // A status without a text of its own is reported with its number, so that the user can
        // pass it on.
        QCOMPARE(script.LastText(), kMsgSearchKalaDeleteUnhandled + QStringLiteral("-77"));
        // No at the question: nothing.
        pick(*f, own, "K3");
        // Only one answer is prepared, as a No must not be followed by any message.
        script.Answer(mrNo);
        f->cxHeader1SectionClick(1);
        QCOMPARE(own.RecordCount(), 3);
        // Yes: gone from the list at once, the caller's condition and the side panel's kept.
        f->RbLess->setChecked(true);
        // "Less than 4" keeps K3 with 3 and K2 with 0 and hides K1 with 5.
        f->ED_Mojodi->SetValue(Currency::FromRials(4));
        f->SB_FilterClick();
        QCOMPARE(column(own, u"K_Code"), (QStringList{"K3", "K2"}));   // by name, as the dialog opened
        pick(*f, own, "K3");
        script.Answer(mrYes).Answer(mrOk);
        f->cxHeader1SectionClick(1);
        QCOMPARE(script.LastText(), kMsgSearchKalaDeleted);
        // K1 still missing shows that the side panel's condition survived the reading; without it
        // K1 would be back in the list.
        QCOMPARE(column(own, u"K_Code"), QStringList{"K2"});
        // Clearing the side panel brings K1 back but must not touch the caller's own condition.
        f->SB_DelClick();
        QCOMPARE(column(own, u"K_Code"), (QStringList{"K1", "K2"}));
        QCOMPARE(own.Macro(u"Filter").Text(), QStringLiteral("AND K.K_GI <> '00000'"));
        // Deleting K3 was asked for twice, and the single activity row shows that the No left no
        // trace.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Kind = 3 AND Ref_Nu = 'K3' AND Ac_Desc = 'حذف کالا'")).toInt(), 1);
        // An independent branch keeps its hands off the centre's groups.
        SetInstallationValue(&TInstallation::BranchRole, TBranchRole::IndependentBranch);
        // K1 is in group 12, one of the centre's, and is refused before any question, hence the
        // single answer. K2 in group 96 gets as far as the question and the server's status.
        pick(*f, own, "K1");
        script.Answer(mrOk);
        f->cxHeader1SectionClick(1);
        QCOMPARE(script.LastText(), kMsgSearchKalaCentreGroup);
        pick(*f, own, "K2");
        script.Answer(mrYes).Answer(mrOk);
        f->cxHeader1SectionClick(1);
        QCOMPARE(script.LastText(), QStringLiteral("این کد کالا در یکی از فاکتورهای مربوط به شعب استفاده شده است"));
        QVERIFY(script.Unexpected().isEmpty());
        // K3 is put back with its stock because maintenanceEditor counts three goods. Its prices
        // and unit are not restored, so a later test must not rely on them.
        w->year(QStringLiteral("INSERT INTO dbo.KalaId (K_Code, K_Name1, K_GI, K_ProviderKind) VALUES ('K3', 'سيب سبز', '12001', 'E');"
                               "INSERT INTO dbo.Inventory (A_Code, K_Code, Mojodi) VALUES ('101', 'K3', 3)"));
    }

    void maintenanceEditor()
    {
        RegisterScreen<TStandInKalaEditor>(QStringLiteral("TFKala_NE"));
        w->LoggedIn(QStringLiteral("5001"), {"F_Kala"});
        auto f = dialog(F_kind::FK_FO);
        QVERIFY(FDM1->MsKalaExits.Locate(u"K_Code", QStringLiteral("K1")));
        qxtest::DialogScript script;
        QVariantMap given;
        QVariantMap locks;
        // The editor gets the goods row and its locks; a code no longer in the list saves nothing.
        script.Do([&](QDialog& d) {
            QCOMPARE(d.property("FormKind").toString(), QStringLiteral("FKala_Edit"));
            QVERIFY(d.property("Inited").toBool());
            given = d.property("KalaRecord").toMap();
            locks = d.property("KalaLocks").toMap();
            QVariantMap r = given;
            // K9 exists nowhere, so the change comes back for a goods item that cannot be found.
            r.insert(QStringLiteral("K_Code"), QStringLiteral("K9"));
            d.setProperty("KalaRecord", r);
            d.done(mrOk);
        });
        script.Answer(mrOk);
        f->cxHeader1SectionClick(0);
        QCOMPARE(given.value(QStringLiteral("K_Name1")).toString(), QStringLiteral("سيب قرمز"));
        // K1 has stock, and the editor is told to lock dormancy and source. Its stock rows in 101
        // and 102 give the two warehouses.
        QCOMPARE(locks.value(QStringLiteral("DormancyLocked")).toBool(), true);
        QCOMPARE(locks.value(QStringLiteral("SourceLocked")).toBool(), true);
        QCOMPARE(locks.value(QStringLiteral("Warehouses")).toStringList(), (QStringList{"101", "102"}));
        QCOMPARE(script.LastText(), kMsgSearchKalaWrongCode);
        // Creation opens the editor for a new goods item; Cancel does nothing.
        script.Do([&](QDialog& d) {
            QCOMPARE(d.property("FormKind").toString(), QStringLiteral("Fkala_New"));
            QCOMPARE(d.property("OldBarCode").toString(), QString());
            // No answer is prepared after this, since a cancelled creation must pass without a
            // message.
            d.done(mrCancel);
        });
        f->cxHeader1SectionClick(2);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.KalaId")).toInt(), 3);

        // A change saved: the message, the list back on the goods item, the activity.
        pick(*f, FDM1->MsKalaExits, "K1");
        // Only the name is changed; the rest of the record goes back as it was received.
        script.Do([](QDialog& d) {
            QVariantMap r = d.property("KalaRecord").toMap();
            r.insert(QStringLiteral("K_Name1"), QStringLiteral("سيب قرمز درشت"));
            d.setProperty("KalaRecord", r);
            d.done(mrOk);
        });
        script.Answer(mrOk);
        f->cxHeader1SectionClick(0);
        QCOMPARE(script.LastText(), kMsgSearchKalaEdited);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT K_Name1 FROM dbo.KalaId WHERE K_Code = 'K1'")).toString(),
                 QStringLiteral("سيب قرمز درشت"));
        // The list has been read again by now, so the cursor must have been put back on the
        // changed item.
        QCOMPARE(FDM1->MsKalaExits.FieldByName(u"K_Code").AsString(), QStringLiteral("K1"));
        // Only the start of the description is compared, as the record that follows NewRE= is not
        // this test's concern.
        QVERIFY(w->yearValue(QStringLiteral("SELECT Ac_Desc FROM dbo.UsersActivity WHERE Ac_Kind = 2 AND Ref_Nu = 'K1' "
                                            "ORDER BY 1 DESC LIMIT 1"))
                    .toString()
                    .startsWith(QStringLiteral("اصلاح مشخصات کالا : سيب قرمز درشت \r\nNewRE=")));

        // A creation: the new goods item under the cursor of the refreshed list.
        script.Do([](QDialog& d) {
            // The record is built from nothing, as for a new item. Warehouse 101 is the one the
            // open list shows, so the item can appear there after the reading.
            d.setProperty("KalaRecord", QVariantMap{{"AnbarList", "101"}, {"K_Code", "12-001-00000007"}, {"K_Name1", "انار"},
                                                    {"U_Code1", 901}, {"K_GI", "12001"}});
            d.done(mrOk);
        });
        f->cxHeader1SectionClick(2);
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.KalaId WHERE K_Code = '12-001-00000007'")).toInt(), 1);
        QCOMPARE(FDM1->MsKalaExits.FieldByName(u"K_Code").AsString(), QStringLiteral("12-001-00000007"));
        // The activity kinds used here are 1 for a creation, 2 for a change and 3 for a deletion.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM dbo.UsersActivity WHERE Ac_Kind = 1 AND Ref_Nu = '12-001-00000007' "
                                             "AND Ac_Desc = 'ایجاد کالا'")).toInt(), 1);
        // No answer was prepared for the creation, so this also proves that it succeeds without a
        // message; the joined texts name whatever did appear.
        QVERIFY2(script.Unexpected().isEmpty(), qPrintable(script.Unexpected().join(u'|')));
    }
};

// The classes with Q_OBJECT are defined in this source file and not in a header, so the moc output
// has to be included after them.
QX_TEST_CLASS(TstSearchKala)
#include "tst_search_kala.moc"
