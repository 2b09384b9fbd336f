// The line detail viewer for every source: the temporary rows of a document being entered,
// the rows of an issued dispatch note and of an issued receipt, and those of the opening
// stock; each colour under its own model row; a kind given to the wrong method; and the
// goods item's properties by business kind.

#include "core/UGlobals.h"
#include "platform/db/Connection.h"
#include "platform/grid/GridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "warehouse/tests/VariantFixture.h"
#include "warehouse/variants/USeletedKala_Detail.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

using namespace variantfixture;

class TstVariantViewer : public QObject, variantfixture::Bench {
    Q_OBJECT
    qint64 tmpA = 0, tmpC = 0;

    // The colour rows shown while the model row of that code is current.
    static QStringList coloursUnder(TFSeletedKala_Detail& f, const QString& model)
    {
        if (!f.MsModel.Locate(u"M_Code", model))
            return {QStringLiteral("no model %1").arg(model)};
        QStringList out;
        for (f.MsColor.First(); !f.MsColor.Eof(); f.MsColor.Next())
            out << f.MsColor.FieldByName(u"C_Name").AsString() + u'=' + f.MsColor.FieldByName(u"Qty").AsString();
        return out;
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("variantviewer"));
        exec(QString::fromLatin1(kRows));
        exec(QStringLiteral("INSERT INTO dbo.Kala_Prop1 (KPr1_ID, KPr_Name) VALUES (1, 'grade one');"
                            "INSERT INTO dbo.Kala_Prop2 (KPr2_ID, KPr_Name) VALUES (1, 'large');"
                            "UPDATE dbo.KalaId SET K_PropID1 = 1, K_PropID2 = 1 WHERE K_Code = 'K1'"));
        // A temporary line of K1 with models A and C (red 3, blue 2), and another line's
        // model row with a colour of its own; its batches and serials.
        doc = NewDocument(w->co());
        tmpA = value(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) "
                                    "VALUES (%1, '101', 'K1', '1', 5) RETURNING AutoId")
                         .arg(doc))
                   .toLongLong();
        tmpC = value(QStringLiteral("INSERT INTO dbo.Tmp_Model (TmpHeader_id, A_Code, K_Code, M_Code, Qty) "
                                    "VALUES (%1, '101', 'K1', '3', 5) RETURNING AutoId")
                         .arg(doc))
                   .toLongLong();
        exec(QStringLiteral("INSERT INTO dbo.Tmp_Color (TmpHeader_Id, Model_RowId, A_Code, K_Code, M_Code, C_Code, Qty) VALUES "
                            "(%1, %2, '101', 'K1', '3', '1', 3), (%1, %2, '101', 'K1', '3', '2', 2);"
                            "INSERT INTO dbo.Tmp_Exp (TmpHeader_id, A_Code, K_Code, BatchNo, Manu_Date, Exp_Date, Exp_ShDate, Qty) "
                            "VALUES (%1, '101', 'K1', 'LATE', '2024-01-01', '2026-01-01', '1404/10/11', 1), "
                            "(%1, '101', 'K1', 'SOON', '2024-01-01', '2025-01-01', '1403/10/12', 2);"
                            "INSERT INTO dbo.Tmp_Serial (TmpHeader_id, A_Code, K_Code, SerialNu, BWar, EWar) VALUES "
                            "(%1, '101', 'K1', 'T2', '1403/02/01', '1404/02/01'), (%1, '101', 'K1', 'T1', '1403/01/01', '1404/01/01')")
                 .arg(doc)
                 .arg(tmpC));
    }
    void cleanupTestCase() { w.reset(); }
    void init() { startGuard(); }
    void cleanup()
    {
        endGuard();
    }

    // The temporary rows of the line being entered (row 0): models with each colour under
    // its own model row, batches by their Solar expiry text, serials by warranty start.
    void temporaryRows()
    {
        TFSeletedKala_Detail f;
        QCOMPARE(f.windowTitle(), QStringLiteral("جزييات کالا"));
        f.SKD_FormKind = TFSeletedKala_Detail::SKD_TmpModel;
        f.ShowKalaDetail(0, doc);
        QCOMPARE(f.PageControl->currentWidget(), f.TbModel);
        QCOMPARE(f.LTitle->text(), QStringLiteral("نمايش طرح و رنگ مربوط به کالا"));
        QCOMPARE(qxtest::Column(f.MsModel, u"M_Name"), (QStringList{"A", "C"}));
        QCOMPARE(f.MsModel.FieldByName(u"KalaRowId").AsLargeInt(), 0);
        QCOMPARE(coloursUnder(f, QStringLiteral("1")), QStringList{});
        QCOMPARE(coloursUnder(f, QStringLiteral("3")), (QStringList{"red=3", "blue=2"}));
        f.MsColor.First();
        QCOMPARE(f.MsColor.FieldByName(u"C_ModelRowId").AsLargeInt(), tmpC);

        TFSeletedKala_Detail e;
        e.SKD_FormKind = TFSeletedKala_Detail::SKD_TmpExp;
        e.ShowKalaDetail(0, doc);
        QCOMPARE(e.PageControl->currentWidget(), e.TbExp);
        QCOMPARE(e.LTitle->text(), QStringLiteral("نمايش تاريخ انقصاي مربوط به کالا"));
        QCOMPARE(qxtest::Column(e.MsExp, u"BatchNo"), (QStringList{"SOON", "LATE"}));
        QCOMPARE(qxtest::Column(e.MsExp, u"Exp_Date"), (QStringList{"2025/01/01", "2026/01/01"}));

        TFSeletedKala_Detail s;
        s.SKD_FormKind = TFSeletedKala_Detail::SKD_TmpSerial;
        s.ShowKalaDetail(0, doc);
        QCOMPARE(s.PageControl->currentWidget(), s.TbSerial);
        QCOMPARE(s.LTitle->text(), QStringLiteral("نمايش سريال مربوط به کالا"));
        QCOMPARE(qxtest::Column(s.MsSerial, u"SerialNu"), (QStringList{"T1", "T2"}));
        // Another line's row id shows nothing.
        s.ShowKalaDetail(12345, doc);
        QCOMPARE(s.MsSerial.RecordCount(), 0);
    }

    // An issued dispatch note and an issued receipt, and the opening stock: each source by
    // its kind, the colours under their own model rows, another document's rows left out.
    void issuedRows()
    {
        const IssuedLine out = IssueLine(*w, 1, 801, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("5"), 860001);
        const qint64 oc = IssueModel(*w, out, -1, QStringLiteral("101"), QStringLiteral("K1"), 3, QStringLiteral("5"));
        IssueModel(*w, out, -1, QStringLiteral("101"), QStringLiteral("K1"), 1, QStringLiteral("2"));
        IssueColor(*w, out, oc, -1, QStringLiteral("101"), QStringLiteral("K1"), 3, 1, QStringLiteral("4"));
        IssueColor(*w, out, oc, -1, QStringLiteral("101"), QStringLiteral("K1"), 3, 2, QStringLiteral("1"));
        IssueBatch(*w, out, -1, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("OUT1"), QStringLiteral("5"));
        IssueSerial(*w, out, -1, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("SO1"));
        const IssuedLine in = IssueLine(*w, 0, 802, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("3"), 860002);
        const qint64 ic = IssueModel(*w, in, 1, QStringLiteral("101"), QStringLiteral("K1"), 3, QStringLiteral("3"));
        IssueColor(*w, in, ic, 1, QStringLiteral("101"), QStringLiteral("K1"), 3, 2, QStringLiteral("3"));
        IssueBatch(*w, in, 1, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("IN1"), QStringLiteral("3"));
        IssueSerial(*w, in, 1, QStringLiteral("101"), QStringLiteral("K1"), QStringLiteral("SI1"));
        const IssuedLine open = IssueLine(*w, 0, -1, QStringLiteral("102"), QStringLiteral("K1"), QStringLiteral("2"), 860003);
        const qint64 bc = IssueModel(*w, open, 1, QStringLiteral("102"), QStringLiteral("K1"), 3, QStringLiteral("2"));
        IssueColor(*w, open, bc, 1, QStringLiteral("102"), QStringLiteral("K1"), 3, 1, QStringLiteral("2"));
        IssueBatch(*w, open, 1, QStringLiteral("102"), QStringLiteral("K1"), QStringLiteral("OPEN1"), QStringLiteral("2"));
        IssueSerial(*w, open, 1, QStringLiteral("102"), QStringLiteral("K1"), QStringLiteral("SB1"));

        using K = TFSeletedKala_Detail;
        struct Case {
            K::TSKD_FormKind kind;
            IssuedLine line;
            QStringList models, colours;
            QString batch, serial;
        };
        for (const Case& c : {Case{K::SKD_PerModel_Havaleh, out, {"A", "C"}, {"red=4", "blue=1"}, {}, {}},
                              Case{K::SKD_PerExp_Havaleh, out, {}, {}, "OUT1", {}},
                              Case{K::SKD_PerSerial_Havaleh, out, {}, {}, {}, "SO1"},
                              Case{K::SKD_PerModel_Resid, in, {"C"}, {"blue=3"}, {}, {}},
                              Case{K::SKD_PerExp_Resid, in, {}, {}, "IN1", {}},
                              Case{K::SKD_PerSerial_Resid, in, {}, {}, {}, "SI1"}}) {
            K f;
            f.SKD_FormKind = c.kind;
            f.ShowKalaDetail(c.line.rowId, c.line.id);
            if (!c.models.isEmpty()) {
                QCOMPARE(f.PageControl->currentWidget(), f.TbModel);
                QStringList names = qxtest::Column(f.MsModel, u"M_Name");
                names.sort();
                QCOMPARE(names, c.models);
                QCOMPARE(coloursUnder(f, QStringLiteral("3")), c.colours);
                QCOMPARE(f.MsModel.FieldByName(u"KalaRowId").AsLargeInt(), c.line.rowId);
            } else if (!c.batch.isEmpty()) {
                QCOMPARE(f.PageControl->currentWidget(), f.TbExp);
                QCOMPARE(qxtest::Column(f.MsExp, u"BatchNo"), QStringList{c.batch});
                QCOMPARE(f.MsExp.FieldByName(u"Manu_ShDate").AsString(), QStringLiteral("1402/10/11"));
                QVERIFY(f.G_Exp->ShownFields().contains(QStringLiteral("Exp_ShDate")));
            } else {
                QCOMPARE(f.PageControl->currentWidget(), f.TbSerial);
                QCOMPARE(qxtest::Column(f.MsSerial, u"SerialNu"), QStringList{c.serial});
            }
        }
        // A receipt's rows are not the dispatch note's: the note's id with the receipt's kind
        // shows nothing.
        K none;
        none.SKD_FormKind = K::SKD_PerSerial_Resid;
        none.ShowKalaDetail(out.rowId, out.id);
        QCOMPARE(none.MsSerial.RecordCount(), 0);

        // The opening stock, by the goods item and the line's row id.
        K bm;
        bm.SKD_FormKind = K::SKD_By_Model_Resid;
        bm.ShowKalaDetail_BYM(QStringLiteral("K1"), open.rowId);
        QCOMPARE(qxtest::Column(bm.MsModel, u"M_Name"), QStringList{"C"});
        QCOMPARE(coloursUnder(bm, QStringLiteral("3")), QStringList{"red=2"});
        K be;
        be.SKD_FormKind = K::SKD_By_Exp_Resid;
        be.ShowKalaDetail_BYM(QStringLiteral("K1"), open.rowId);
        QCOMPARE(qxtest::Column(be.MsExp, u"BatchNo"), QStringList{"OPEN1"});
        K bs;
        bs.SKD_FormKind = K::SKD_By_Serial_Resid;
        bs.ShowKalaDetail_BYM(QStringLiteral("K1"), open.rowId);
        QCOMPARE(qxtest::Column(bs.MsSerial, u"SerialNu"), QStringList{"SB1"});
        // An issued receipt's line is not the opening stock.
        bs.ShowKalaDetail_BYM(QStringLiteral("K1"), in.rowId);
        QCOMPARE(bs.MsSerial.RecordCount(), 0);
    }

    // A kind given to the method that does not serve it loads nothing: the dialog stays on
    // its properties page with the default title and empty boxes.
    void kindForTheWrongMethod()
    {
        for (auto [kind, byGoods] : {std::pair{TFSeletedKala_Detail::SKD_By_Exp_Resid, false},
                                     std::pair{TFSeletedKala_Detail::SKD_TmpModel, true}}) {
            TFSeletedKala_Detail f;
            f.SKD_FormKind = kind;
            byGoods ? f.ShowKalaDetail_BYM(QStringLiteral("K1"), 0) : f.ShowKalaDetail(0, doc);
            QCOMPARE(f.PageControl->currentWidget(), f.TbProperty);
            QCOMPARE(f.LTitle->text(), QStringLiteral("نمايش طرح و رنگ مربوط به کالا"));
            QVERIFY(!f.MsModel.Active() && !f.MsExp.Active());
            for (QLineEdit* e : f.EdProp)
                QVERIFY(e->text().isEmpty());
        }
    }

    // The properties: business kind 3 shows the first two captions; a goods item without
    // property ids leaves the boxes empty.
    void properties()
    {
        qxtest::Kept<int> bk(&TInstallation::BusinessKind);
        qxtest::Kept<QString> c1(&TInstallation::KalaPropCaption1), c2(&TInstallation::KalaPropCaption2), c3(&TInstallation::KalaPropCaption3);
        SetInstallationValue(&TInstallation::BusinessKind, 3);
        SetInstallationValue(&TInstallation::KalaPropCaption1, QStringLiteral("درجــه"));
        SetInstallationValue(&TInstallation::KalaPropCaption2, QStringLiteral("اندازه"));
        SetInstallationValue(&TInstallation::KalaPropCaption3, QString());
        TFSeletedKala_Detail f;
        f.show();
        f.ShowKalaPropertise(QStringLiteral("K1"));
        QCOMPARE(f.LTitle->text(), QStringLiteral("نمايش جزئيات کالا"));
        QCOMPARE(f.PageControl->currentWidget(), f.TbProperty);
        QStringList shown, values;
        for (int i = 0; i < 5; ++i) {
            if (f.LProp[i]->isVisible())
                shown << f.LProp[i]->text();
            values << f.EdProp[i]->text();
        }
        QCOMPARE(shown, (QStringList{QStringLiteral("درجــه"), QStringLiteral("اندازه")}));
        QCOMPARE(values, (QStringList{"grade one", "large", "", "", ""}));
        f.ShowKalaPropertise(QStringLiteral("K2"));
        for (QLineEdit* e : f.EdProp)
            QVERIFY(e->text().isEmpty());
        SetInstallationValue(&TInstallation::BusinessKind, 6);
        f.ShowKalaPropertise(QStringLiteral("K2"));
        int visible = 0;
        for (QLabel* l : f.LProp)
            visible += l->isVisible();
        QCOMPARE(visible, 5);
        SetInstallationValue(&TInstallation::BusinessKind, 8);
        f.ShowKalaPropertise(QStringLiteral("K2"));
        visible = 0;
        for (QLabel* l : f.LProp)
            visible += l->isVisible();
        QCOMPARE(visible, 0);
        // The one button closes.
        QCOMPARE(f.BtnBack->text(), QStringLiteral("بازگشت  Esc"));
        QTest::keyClick(&f, Qt::Key_Escape);
        QVERIFY(!f.isVisible());
    }
};

QX_TEST_CLASS(TstVariantViewer)
#include "tst_variant_viewer.moc"
