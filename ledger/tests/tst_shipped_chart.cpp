// The standard chart a new company gets: a heading or a leaf of the right kind for every
// column of the posting-account map, the trading accounts (and only they) under the
// parents of the purchase and sale headings, the codes company creation writes, the level
// lengths and the names indented by level.

#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QSet>
#include <QTest>

namespace {

// Checks the chart of accounts that a newly created company holds against a hand-kept table, kMap,
// which pairs columns of the posting-account map with the expected code, kind and trading flag.
// One company world is built before the tests, and they only read from it through SQL. The first
// test walks kMap outward to the chart and the map, then goes back from the database's column list
// to kMap, so neither side can gain a column unnoticed. The second derives the trading accounts by
// code prefix and compares them with the flags. The last checks fixed codes, level lengths, group
// order and name indentation, independently of kMap.
enum Kind { Heading, Account };

// Which account of the standard chart serves each column of the map (a new company's map
// holds exactly these, admin/tests/tst_option_accounting.cpp); trading: the goods trading accounts of the invoice and
// production postings.
const struct MapAccount {
    // Spliced unquoted into the SQL after "dbo.", so the mixed case here still finds the table, as
    // PostgreSQL folds unquoted names to lower case.
    const char* table;
    // Also the failure message of the checks on this entry, and the key by which the trade rule
    // test finds the two headings it starts from.
    const char* column;
    // The full code, kept as text because it is matched by prefix. Its length gives the level:
    // 10010001 has 8 digits and is level 3, 1001000100001 has 13 and is level 4 under it.
    const char* code;
    // Not implied by the table: TarazeEftetahi, TarazeEkhtetami and AccCodeLAP are columns of
    // AutoCode, yet each is expected to be a leaf account.
    Kind kind;
    // True exactly for the entries whose codes begin with 6001 or 7001. A new entry under either
    // prefix needs true here, or the set comparison in the trade rule test fails.
    bool trading;
} kMap[] = {
    {"AutoCode", "Acc_Sandogh", "10010001", Heading, false},
    {"AutoHesab", "Acc_Mosaede_Pardakht", "1001000100001", Account, false},
    {"AutoCode", "Acc_Bank_Jary", "10010002", Heading, false},
    {"AutoCode", "Acc_Bank_InFlow", "10010003", Heading, false},
    {"AutoCode", "Acc_Bedeh", "10020001", Heading, false},
    {"AutoCode", "Acc_AsnadDaryafty", "10020002", Heading, false},
    {"AutoHesab", "Acc_Cheqe_Daryafty", "1002000200001", Account, false},
    {"AutoHesab", "Acc_Cheqe_Bargashty", "10020003", Account, false},
    {"AutoCode", "Acc_AghsatBedeh", "10020004", Heading, false},
    {"AutoCode", "Acc_GDebitCard", "10020005", Heading, false},
    {"AutoCode", "Acc_MosaedePersonnel", "10030001", Heading, false},
    {"AutoCode", "Acc_BrCash", "10030002", Heading, false},
    {"AutoCode", "Acc_Cashier", "10030003", Heading, false},
    {"AutoCode", "Acc_CashierSubAdd", "10030004", Heading, false},
    {"AutoHesab", "Acc_MaliatBarArzeshKH", "10030005", Account, false},
    {"AutoCode", "Acc_InManuf_Mojodi", "10040001", Heading, false},
    {"AutoCode", "Acc_Assets_Arzesh", "20010001", Heading, false},
    {"AutoCode", "Acc_Assets_Zakhireh", "20010002", Heading, false},
    {"AutoCode", "Acc_MakharejeVam", "20020001", Heading, false},
    {"AutoCode", "Acc_Bestan", "30010001", Heading, false},
    {"AutoCode", "Acc_AsnadPardakhty", "30010002", Heading, false},
    {"AutoHesab", "Acc_Cheqe_Pardakhty", "3001000200001", Account, false},
    {"AutoCode", "Acc_BoExhBes", "30010003", Heading, false},
    {"AutoCode", "Acc_HoghooghPardakti", "30020001", Heading, false},
    {"AutoCode", "Acc_SalaryMoreAgent", "30020002", Heading, false},
    {"AutoHesab", "Acc_BimePardakhti", "30020003", Account, false},
    {"AutoHesab", "Acc_TaxPardakhti", "30020004", Account, false},
    {"AutoHesab", "Acc_MaliatBarArzeshFO", "30020005", Account, false},
    {"AutoCode", "Acc_WagePardakhti", "30020006", Heading, false},
    {"AutoCode", "Acc_GCreditCard", "30020007", Heading, false},
    {"AutoHesab", "Acc_Tarafe_H_KH", "30020008", Account, false},
    {"AutoHesab", "Acc_Tarafe_H_FO", "30020009", Account, false},
    {"AutoCode", "Acc_VamPardakhtani", "30030001", Heading, false},
    {"AutoCode", "Acc_Sarmayeh_Avaliyeh", "50010001", Heading, false},
    {"AutoHesab", "AccCode_Sarmayeh", "50010002", Account, false},
    {"AutoHesab", "Acc_NotDivideSood", "50020001", Account, false},
    {"AutoCode", "Acc_FO", "60010001", Heading, true},
    {"AutoCode", "Acc_BFO", "60010002", Heading, true},
    {"AutoCode", "Acc_FO_Takhfif", "60010003", Heading, true},
    {"AutoHesab", "Acc_Fo_Kolly", "60010004", Account, true},
    {"AutoHesab", "Acc_Bfo_Kolly", "60010005", Account, true},
    {"AutoHesab", "Acc_Fo_T_Kolly", "60010006", Account, true},
    {"AutoHesab", "Acc_Bfo_T_Kolly", "60010007", Account, true},
    {"AutoCode", "Acc_Daramad", "60020001", Heading, false},
    {"AutoCode", "Acc_FO_S_Kala", "60020002", Heading, false},
    {"AutoHesab", "Acc_Daramad_Aghsat", "60020003", Account, false},
    {"AutoHesab", "Acc_AssetsActionDaramad", "60020004", Account, false},
    {"AutoHesab", "Acc_Takh_Kh_S", "60020005", Account, false},
    {"AutoHesab", "Acc_Takh_PVajh", "60020006", Account, false},
    {"AutoCode", "Acc_BoExhDaramad", "60020007", Heading, false},
    {"AutoCode", "Acc_Mojodi_begin_year", "70010001", Heading, true},
    {"AutoCode", "Acc_KH", "70010002", Heading, true},
    {"AutoCode", "Acc_BKH", "70010003", Heading, true},
    {"AutoCode", "Acc_KH_Tkhafif", "70010004", Heading, true},
    {"AutoCode", "Acc_KH_Hazine", "70010005", Heading, true},
    {"AutoCode", "Acc_FO_Hazine", "70010006", Heading, true},
    {"AutoCode", "Acc_ManuF_H", "70010007", Heading, true},
    {"AutoCode", "Acc_ManuF_R", "70010008", Heading, true},
    {"AutoHesab", "Acc_Kh_Kolly", "70010009", Account, true},
    {"AutoHesab", "Acc_Bkh_Kolly", "70010010", Account, true},
    {"AutoHesab", "Acc_Kh_T_Kolly", "70010011", Account, true},
    {"AutoHesab", "Acc_Kh_H_Kolly", "70010012", Account, true},
    {"AutoHesab", "Acc_Fo_H_Kolly", "70010013", Account, true},
    {"AutoHesab", "Acc_Bkh_T_Kolly", "70010014", Account, true},
    {"AutoHesab", "Acc_Hesabe_Zayeat", "70010015", Account, true},
    {"AutoHesab", "Acc_Hesabe_Masraf", "70010016", Account, true},
    {"AutoHesab", "Acc_Hesabe_Mafghod", "70010017", Account, true},
    {"AutoHesab", "Acc_Hesabe_Award", "70010018", Account, true},
    {"AutoCode", "Acc_HazainehTovlid", "70020001", Heading, false},
    {"AutoHesab", "Acc_Tovlid_Hazineh", "70020002", Account, false},
    {"AutoCode", "Acc_HoghoghPersonnel", "80010001", Heading, false},
    {"AutoCode", "Acc_KarmozdPersonnel", "80010002", Heading, false},
    {"AutoCode", "Acc_SalaryInsurance", "80010003", Heading, false},
    {"AutoCode", "Acc_SalaryTax", "80010004", Heading, false},
    {"AutoHesab", "Acc_KarmozdVisitor", "80010005", Account, false},
    {"AutoCode", "Acc_Hazine", "80020001", Heading, false},
    {"AutoCode", "Acc_Assets_Hazineh", "80020002", Heading, false},
    {"AutoCode", "Acc_Bank_Hazineh", "80020003", Heading, false},
    {"AutoCode", "Acc_KH_S_Kala", "80020004", Heading, false},
    {"AutoHesab", "Acc_Zayeat_Hazineh", "80020005", Account, false},
    {"AutoHesab", "Acc_KMasraf_Hazineh", "80020006", Account, false},
    {"AutoHesab", "Acc_KMafghod_Hazineh", "80020007", Account, false},
    {"AutoHesab", "Acc_Award_Hazineh", "80020008", Account, false},
    {"AutoHesab", "Acc_LoyaltiHazineh", "80020009", Account, false},
    {"AutoHesab", "Acc_GiftCardHazineh", "80020010", Account, false},
    {"AutoHesab", "Acc_Hazineh_Aghsat", "80020011", Account, false},
    {"AutoHesab", "Acc_AssetsActionHazine", "80020012", Account, false},
    {"AutoHesab", "Acc_Takh_FO_S", "80020013", Account, false},
    {"AutoHesab", "Acc_Takh_DVajh", "80020014", Account, false},
    {"AutoCode", "Acc_HazinehVan", "80030001", Heading, false},
    {"AutoCode", "Acc_ControlLoyalCard", "90010001", Heading, false},
    {"AutoCode", "Acc_TControlLoyalCard", "90010002", Heading, false},
    {"AutoCode", "Acc_ControlCreditCard", "90010003", Heading, false},
    {"AutoCode", "Acc_TControlCreditCard", "90010004", Heading, false},
    {"AutoCode", "TarazeEftetahi", "90020001", Account, false},
    {"AutoCode", "TarazeEkhtetami", "90020002", Account, false},
    {"AutoCode", "AccCodeLAP", "90020003", Account, false},
};

} // namespace

// Qt Test runs the private slots in declaration order, with initTestCase before them and
// cleanupTestCase after. The tests share the one world and change nothing in it, so they don't
// depend on each other's order.
class TstShippedChart : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    // Brings a single SQL value to text, so that counts, codes and concatenated rows can all be
    // compared with string literals. A boolean joined with || arrives as the word true or false.
    QString text(const QString& sql) { return w->co().ExecScalar(sql).toString(); }

private slots:
    // The world is built here and not in a constructor, so the cost is paid once for the whole
    // class and w is set before the first test uses it.
    void initTestCase() { w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("shipped")); }
    void cleanupTestCase() { w.reset(); }

    void everyMapColumnHasItsAccount()
    {
        // Collects "table.column" in lower case, because information_schema reports unquoted names
        // folded that way: AutoCode and Acc_KH become autocode.acc_kh. Without the folding the
        // closing loop would find no match.
        QSet<QString> listed;
        for (const MapAccount& m : kMap) {
            listed << QString::fromLatin1(m.table).toLower() + u'.' + QString::fromLatin1(m.column).toLower();
            const QString code = QString::fromLatin1(m.code);
            // A heading: level 2 or deeper, may have children. An account: a leaf of level 3
            // or deeper that may have none, under none of the nine invoice headings.
            const db::Result r = w->co().Execute(QStringLiteral(
                "SELECT a.Acc_Level >= 2 AND a.Can_Child, "
                "       a.Acc_Level >= 3 AND NOT a.Has_Child AND NOT a.Can_Child "
                "         AND a.P_Code NOT IN ('70010001','70010002','70010003','70010004','70010005','70010006', "
                "                              '60010001','60010002','60010003') "
                "FROM dbo.Accounting_Code a WHERE a.Acc_Code = $1"), {code});
            // Exactly one row must come back before rows[0] is read below; a failed QVERIFY2
            // leaves the test, so a code absent from the chart is reported by its column name and
            // the index is never reached.
            QVERIFY2(r.rows.size() == 1, m.column);
            // The query returns both verdicts side by side, and the kind picks one: column 0 for a
            // heading, column 1 for a leaf. Acc_Fo_Kolly, 60010004, is read from column 1 and must
            // have no child, allow none and not hang under an invoice heading. Those nine headings
            // are written out as codes in the query, so renumbering one means changing it there as
            // well as in kMap.
            QVERIFY2(r.rows[0][m.kind == Heading ? 0 : 1].toBool(), m.column);
            // The map a new company gets names it.
            QCOMPARE(text(QStringLiteral("SELECT %1 FROM dbo.%2").arg(QLatin1String(m.column), QLatin1String(m.table))), code);
        }
        // Every column the map has is in the list above.
        const db::Result cols = w->co().Execute(QStringLiteral(
            "SELECT table_name || '.' || column_name FROM information_schema.columns "
            "WHERE table_schema = 'dbo' AND table_name IN ('autocode', 'autohesab') AND column_name <> 'r_id'"));
        // A floor on the count, since the loop below would pass without checking anything if the
        // query returned no rows, for instance after a change to the schema or table names.
        QVERIFY(cols.rows.size() >= 93);
        for (const auto& row : cols.rows)
            QVERIFY2(listed.contains(row[0].toString()), qPrintable(row[0].toString()));
    }

    // The flat picker leaves out what lies under the parents of the purchase and sale
    // headings (Co_Options.Accountingkind is false for the standard coding): exactly the
    // trading accounts.
    void theTradeRuleLeavesOutOnlyTradingAccounts()
    {
        QString kh, fo;
        // The expected side of the comparison, filled from the flags alone; the codes reach it
        // without any prefix test, so it stays independent of the SQL rule.
        QSet<QString> trading;
        for (const MapAccount& m : kMap) {
            if (m.trading)
                trading << QString::fromLatin1(m.code);
            // The two headings are found by column name, giving 70010002 for kh and 60010001 for
            // fo. Renumbering them in kMap therefore carries over to the query.
            if (qstrcmp(m.column, "Acc_KH") == 0)
                kh = QString::fromLatin1(m.code);
            if (qstrcmp(m.column, "Acc_FO") == 0)
                fo = QString::fromLatin1(m.code);
        }
        // The prefixes, the parents of the two headings; their headings' own children (the
        // goods' accounts) come later and lie under them too.
        const db::Result r = w->co().Execute(QStringLiteral(
            "SELECT a.Acc_Code FROM dbo.Accounting_Code a, "
            "  (SELECT P_Code AS p FROM dbo.Accounting_Code WHERE Acc_Code IN ($1, $2)) x "
            "WHERE a.Acc_Code LIKE x.p || '%' AND a.Acc_Code <> x.p"), {kh, fo});
        // With the standard codes the subquery yields the parents 7001 and 6001, and LIKE takes
        // everything that starts with either, at any depth. The parents themselves are excluded by
        // the <> condition. A set is used because neither row order nor a repeated code matters.
        QSet<QString> left;
        for (const auto& row : r.rows)
            left << row[0].toString();
        // Equality works both ways: an account under the two parents without the flag fails, and
        // so does a flagged account that lies elsewhere.
        QCOMPARE(left, trading);
    }

    void theCodesCompanyCreationWritesAndTheLevels()
    {
        // The lengths are cumulative, not per level: the code 1001000100001 passes through 1, 1001
        // and 10010001, which are 1, 4 and 8 digits long, before its own 13. Ordering inside
        // string_agg keeps the text stable whatever order the rows are read in.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Lvl_Len::text, ',' ORDER BY Acc_Lvl) FROM dbo.Accounting_Lvl")),
                 QStringLiteral("1,4,8,13"));
        // The retail options' default cash box: the first cash box under the cash boxes' heading.
        QCOMPARE(text(QStringLiteral("SELECT P_Code || ':' || Acc_Level || ':' || Has_Child FROM dbo.Accounting_Code "
                                     "WHERE Acc_Code = '1001000100001'")),
                 QStringLiteral("10010001:4:false"));
        // Nine groups in their order, not deletable; every name indented by its level.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(Acc_Code || ReadOnly, ',' ORDER BY A_ID) FROM dbo.Accounting_Code "
                                     "WHERE P_Code = '0'")),
                 QStringLiteral("1true,2true,3true,4true,5true,6true,7true,8true,9true"));
        // Counts offenders, so zero means that indenting a stored name again for its level leaves
        // it unchanged, and that no account lacks a type.
        QCOMPARE(text(QStringLiteral("SELECT count(*) FROM dbo.Accounting_Code "
                                     "WHERE Acc_Name <> dbo.AccIndentedName(Acc_Name, Acc_Level) OR Acc_Type IS NULL")),
                 QStringLiteral("0"));
    }
};

// The Q_OBJECT class is defined in this .cpp and not in a header, so the moc output has to be
// included here, after the class is complete.
QX_TEST_CLASS(TstShippedChart)
#include "tst_shipped_chart.moc"
