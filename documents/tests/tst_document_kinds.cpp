// The document kinds' table against the company database: every procedure a kind names, and
// the functions its numbering and its temporary document's start call, are there; and the
// selectors of the openings reach the kinds their screens are for.

#include "documents/UDocumentKind.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/TestMain.h"

#include <QTest>

Q_DECLARE_METATYPE(TDocKind)

namespace {

// "Sodore_F_FO;1" as the function it calls.
QString functionOf(const QString& procedure) { return procedure.section(u';', 0, 0).toLower(); }

} // namespace

class TstDocumentKinds : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

    bool exists(const QString& function)
    {
        return w->yearValue(QStringLiteral("SELECT count(*) FROM pg_proc p JOIN pg_namespace n ON n.oid = p.pronamespace "
                                           "WHERE n.nspname = 'dbo' AND p.proname = '%1'")
                                .arg(function))
                   .toInt() > 0;
    }

private slots:
    void initTestCase() { w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("document_kinds")); }
    void cleanupTestCase() { w.reset(); }

    void procedures_data()
    {
        QTest::addColumn<TDocKind>("kind");
        for (int k = 0; k <= int(TDocKind::Payment); ++k)
            QTest::newRow(qPrintable(DocumentKind(TDocKind(k)).caption)) << TDocKind(k);
    }
    void procedures()
    {
        QFETCH(TDocKind, kind);
        const TDocumentKind& row = DocumentKind(kind);
        QCOMPARE(row.kind, kind);
        for (const QString& p : {row.issueProcedure, row.correctProcedure, row.copyProcedure, row.cancelProcedure})
            if (!p.isEmpty())
                QVERIFY2(exists(functionOf(p)), qPrintable(p));
        static const char* const numbering[] = {nullptr, "nextdraftnumber", "nextserviceinvoicenumber", nullptr};
        if (const char* f = numbering[int(row.numbering)])
            QVERIFY2(exists(QString::fromLatin1(f)), f);
        if (row.numbering == TDocNumbering::MaxPlusOne)
            QVERIFY(w->yearValue(QStringLiteral("SELECT count(*) FROM %1").arg(row.numberTable)).isValid());
        // The function that makes its temporary document (a money document's too).
        const QString start = row.store == TTmpStore::Service ? QStringLiteral("newheadtemp") : row.newTemporary.toLower();
        QVERIFY2(!start.isEmpty() && exists(start), qPrintable(start));
    }

    // The openings' selectors give the kinds of their windows, and the line dialog's modes
    // the invoice kind they price and check stock as.
    void selectors()
    {
        QCOMPARE(DocKindOf(Type_Factors::F_BFO), TDocKind::SaleReturn);
        QVERIFY(DocKindOf(Type_Draft::SDK_SefaresheForosh) == TDocKind::SalesOrder);
        QVERIFY(!DocKindOf(Type_Draft::SDK_RequestKhaid));
        QCOMPARE(DocKindOf(Type_FS::S_FS_FO), TDocKind::ServiceSale);
        QCOMPARE(DocKindOf(Type_EdBillS::EBS_KH), TDocKind::ServicePurchase);
        QCOMPARE(DocKindOf(Type_ResidVajh::R_PV), TDocKind::Payment);
        QCOMPARE(DocKindOf(SF_kind::SF_PishFactor_KH), TDocKind::Purchase);
        for (TDocKind k : {TDocKind::SaleProforma, TDocKind::PurchaseProforma})
            QCOMPARE(DocKindOf(DocumentKind(k).lineMode), DocumentKind(k).sale ? TDocKind::Sale : TDocKind::Purchase);
    }
};

QX_TEST_CLASS(TstDocumentKinds)
#include "tst_document_kinds.moc"
