// The invoice kinds: every numbering of each kind, there and back, the names built from the
// tag, and the refusal of codes no kind has.

#include "invoices/UInvoiceKind.h"
#include "core/UShareFormPeers.h"
#include "tests/support/TestMain.h"

#include <QTest>

using namespace invoice_kind;

// Checks the invoice kind conversions one kind at a time: a data row holds a kind's code in each
// numbering, and the numberings test converts the kind to that code and back, so a changed enum
// value or a mapping in one direction alone fails. The refusal test feeds the reverse lookups
// values just outside the known codes, and the last test pins the table and column names that SQL
// is built from. The slots share no state and can run in any order.
Q_DECLARE_METATYPE(TInvoiceKind)

class TstInvoiceKind : public QObject {
    Q_OBJECT

private slots:
    // Qt Test pairs this function with numberings by the _data suffix and runs that test once per
    // row. The values of a row must follow the order and types of the addColumn calls.
    void numberings_data()
    {
        // A column of this type needs the metatype declaration above, because Qt Test stores row
        // values by metatype.
        QTest::addColumn<TInvoiceKind>("kind");
        QTest::addColumn<int>("factors");
        QTest::addColumn<int>("sf");
        // A sale goes from 0 to 4 and a purchase from 1 to 5, while the two returns repeat their
        // plain code.
        QTest::addColumn<int>("sfProforma");
        QTest::addColumn<int>("eBill");
        // The returns are swapped here against the columns before it: a sale return is 3 and a
        // purchase return 2. The server column swaps them too, so these codes can't be cast into
        // one another.
        QTest::addColumn<int>("pf");
        QTest::addColumn<QString>("dType");
        QTest::addColumn<int>("server");
        QTest::addColumn<QString>("fKind");
        QTest::addColumn<int>("action");
        QTest::addColumn<QString>("tag");
        QTest::addColumn<QString>("newRight");
        QTest::addColumn<QString>("activity");
        QTest::newRow("sale") << TInvoiceKind::Sale << 0 << 0 << 4 << 0 << 0 << "1" << 1 << "fo" << 1 << "FO" << "101001"
                              << QStringLiteral("فاکتور فروش");
        // A purchase is 1 in the first columns but 0 in dType and server, where a sale takes the
        // 1.
        QTest::newRow("purchase") << TInvoiceKind::Purchase << 1 << 1 << 5 << 1 << 1 << "0" << 0 << "kh" << 2 << "KH"
                                  << "101101" << QStringLiteral("فاکتور خريد");
        QTest::newRow("sale return") << TInvoiceKind::SaleReturn << 2 << 2 << 2 << 2 << 3 << "2" << 3 << "bfo" << 3 << "BFO"
                                     << "101201" << QStringLiteral("فاکتور برگشت از فروش");
        // The spaces at both ends of the activity text are part of the expected value, since the
        // comparison is exact.
        QTest::newRow("purchase return") << TInvoiceKind::PurchaseReturn << 3 << 3 << 3 << 3 << 2 << "3" << 2 << "bkh" << 4
                                         << "BKH" << "101301" << QStringLiteral(" فاکتور برگشت از خريد ");
    }
    void numberings()
    {
        QFETCH(TInvoiceKind, kind);
        QFETCH(int, factors);
        QFETCH(int, sf);
        QFETCH(int, sfProforma);
        QFETCH(int, eBill);
        QFETCH(int, pf);
        QFETCH(QString, dType);
        QFETCH(int, server);
        QFETCH(QString, fKind);
        QFETCH(int, action);
        QFETCH(QString, tag);
        QFETCH(QString, newRight);
        QFETCH(QString, activity);

        // The cast to int pins the number itself, so reordering the enumerators fails here even
        // where the names still match.
        QCOMPARE(int(ToTypeFactors(kind)), factors);
        QCOMPARE(FromTypeFactors(Type_Factors(factors)), kind);
        QCOMPARE(int(ToSFKind(kind)), sf);
        QCOMPARE(int(ToSFKind(kind, true)), sfProforma);   // a return has no proforma mode
        QCOMPARE(FromSFKind(SF_kind(sf)), kind);
        // The plain and the proforma code lead back to the same kind: 0 and 4 both give a sale.
        QCOMPARE(FromSFKind(SF_kind(sfProforma)), kind);
        QCOMPARE(IsProformaMode(SF_kind(sfProforma)), sfProforma >= 4);
        QVERIFY(!IsProformaMode(SF_kind(sf)));
        QCOMPARE(int(ToTypeEBill(kind)), eBill);
        QCOMPARE(FromTypeEBill(Type_EBill(eBill)), kind);
        QCOMPARE(int(ToPFKind(kind)), pf);
        QCOMPARE(FromPFKind(ParentFormKind(pf)), kind);
        QCOMPARE(DraftDType(kind), dType);
        // A leading blank must be ignored when the draft type is read, so " 1" is still a sale.
        QCOMPARE(FromDraftDType(QLatin1Char(' ') + dType), kind);
        QCOMPARE(ServerKind(kind), server);
        QCOMPARE(FromServerKind(server), kind);
        QCOMPARE(FKindText(kind), fKind);
        // The text is written in lower case but read in either case; the tag below is tested the
        // other way round.
        QCOMPARE(FromFKindText(fKind.toUpper()), kind);
        QCOMPARE(ActionKind(kind), action);
        QCOMPARE(FromActionKind(action), kind);
        QCOMPARE(Tag(kind), tag);
        QCOMPARE(FromTag(tag.toLower()), kind);
        QCOMPARE(RightCode(kind, FA_New), newRight);
        // The delete right shares the first five digits of the kind's new right and ends in 4:
        // 101001 gives 101004.
        QCOMPARE(RightCode(kind, FA_Del), newRight.left(5) + QLatin1Char('4'));
        QCOMPARE(ActivityText(kind), activity);

        // A right included for one kind must show up in that kind's set and in no other, which
        // fails if two kinds share a set.
        TAccess a;
        Rights(kind, a).Include(FA_Edit);
        for (const TInvoiceKind other : kAll)
            QCOMPARE(Rights(other, a).Has(FA_Edit), other == kind);
    }

    void codesOfNoKind()
    {
        // The draft types end at "3", so "4" is the first one past them; an empty text must not
        // fall back to a kind either.
        QVERIFY(!FromDraftDType(QStringLiteral("4")));
        QVERIFY(!FromDraftDType(QString()));
        QVERIFY(!FromServerKind(4));
        QVERIFY(!FromServerKind(-1));
        // Action codes start at 1, so 0 is no kind here although it is a purchase in the server
        // numbering.
        QVERIFY(!FromActionKind(0));
        QVERIFY(!FromActionKind(12));   // a consumption document's voucher
        // A prefix of "fo" is not enough, and a tag that shares just its first letter with "FO" is
        // refused too.
        QVERIFY(!FromFKindText(QStringLiteral("f")));
        QVERIFY(!FromTag(QStringLiteral("FS")));
    }

    void tables()
    {
        const TKindTables& fo = Tables(TInvoiceKind::Sale);
        QCOMPARE(fo.Header, QStringLiteral("dbo.H_FO"));
        QCOMPARE(fo.Lines, QStringLiteral("dbo.D_FO"));
        // Names are joined with a slash so that one comparison covers several columns.
        QCOMPARE(fo.NumberColumn + '/' + fo.IdColumn + '/' + fo.PriceColumn, QStringLiteral("NuFO/Id_FO/Price_FO"));
        // The letter case of the print counter column differs by kind (Fo_, Kh_, BFo_, BKH_), so
        // it can't be derived from the upper-case tag alone.
        QCOMPARE(fo.DateColumn + '/' + fo.DescColumn + '/' + fo.PrintCounterColumn, QStringLiteral("FO_Date/FO_Desc/Fo_PrintNU"));
        // The party is the debit account for a sale and a purchase return, and the credit account
        // for a purchase and a sale return. The stock tables split the same way, D_Havaleh against
        // D_Resid.
        QCOMPARE(fo.PartyColumn, QStringLiteral("Debit_AccCode"));
        QCOMPARE(fo.ExpenseAmountColumn + '/' + fo.ExpenseAccountColumn, QStringLiteral("Pr_Haz_Haml_FO/Acc_Tarafe_H_FO"));
        QCOMPARE(fo.StockNumberColumn + '/' + fo.StockLines, QStringLiteral("Nu_Havaleh/D_Havaleh"));

        const TKindTables& kh = Tables(TInvoiceKind::Purchase);
        QCOMPARE(kh.PartyColumn, QStringLiteral("Credit_AccCode"));
        QCOMPARE(kh.PrintCounterColumn, QStringLiteral("Kh_PrintNU"));
        QCOMPARE(kh.StockNumberColumn + '/' + kh.StockLines, QStringLiteral("Nu_Resid/D_Resid"));

        const TKindTables& bfo = Tables(TInvoiceKind::SaleReturn);
        QCOMPARE(bfo.Header + '/' + bfo.PriceColumn + '/' + bfo.PrintCounterColumn, QStringLiteral("dbo.H_BFO/Price_BFO/BFo_PrintNU"));
        QCOMPARE(bfo.PartyColumn, QStringLiteral("Credit_AccCode"));
        // A sale return has no expense columns, which the table tells by empty names.
        QVERIFY(bfo.ExpenseAmountColumn.isEmpty() && bfo.ExpenseAccountColumn.isEmpty());
        QCOMPARE(bfo.StockLines, QStringLiteral("D_Resid"));

        const TKindTables& bkh = Tables(TInvoiceKind::PurchaseReturn);
        QCOMPARE(bkh.DateColumn + '/' + bkh.PrintCounterColumn, QStringLiteral("BKH_Date/BKH_PrintNU"));
        QCOMPARE(bkh.PartyColumn, QStringLiteral("Debit_AccCode"));
        QCOMPARE(bkh.StockLines, QStringLiteral("D_Havaleh"));
    }
};

QX_TEST_CLASS(TstInvoiceKind)
#include "tst_invoice_kind.moc"
