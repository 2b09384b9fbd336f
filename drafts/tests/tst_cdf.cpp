// The source chooser in the invoice form's six modes: what each lists for a party and for
// none (notes of the party or of none, the kind's kept and cancelled invoices of any
// party, one side's proformas converted or not, sales orders not yet converted and by
// origin), its check box, the fields handed back, the empty list's refusal and Esc.

#include "core/USourceChooser.h"
#include "drafts/UCDF.h"
#include "platform/grid/GridView.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

// Runs the source chooser TFCDF against a company database seeded once, and checks what a user
// would see and get back. One data-driven test opens it with different TSourceChooserOpen values
// and compares the listed numbers and the visible controls. The others click the origin buttons,
// OK and Cancel, read the result through Chosen(), and finally go through ChooseSourceDocument.
// Every expected number refers to the rows inserted in initTestCase, so seed and expectations must
// change together.
Q_DECLARE_METATYPE(TSourceChooserOpen)

namespace {
const QString kBuyer = QStringLiteral("1002000100001");
const QString kOther = QStringLiteral("1002000100002");
} // namespace

// All slots share this one world. SQL runs only in initTestCase and the tests just read, so they
// do not depend on each other's order.
class TstCDF : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    void exec(const QString& sql) { w->co().ExecSQL(sql); }
    // Joins the column's values in list order, so row order is checked too. An empty list gives
    // "", but so would a single row whose field is empty.
    static QString listed(TFCDF& c, const char16_t* field)
    {
        return qxtest::Column(c.MsQ1, field).join(QLatin1Char(' '));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("cdf"));
        w->Chart();
        // Draft numbers restart in each D_Kind (0 kept, 4 cancelled, 1 proforma, 2 sales order),
        // so number 1 exists three times and only the kind tells them apart. D_Type 1 is a sale
        // and 0 a purchase, except that the orders here all have 0. A filled NextStatusKind marks
        // a converted row: proforma 1 and order 2. ON CONFLICT keeps an account that is already
        // there with its old name, while chooses() expects the name given here.
        exec(QStringLiteral(
            "INSERT INTO dbo.Accounting_Code (Acc_Code, Acc_Name) VALUES ('1002000100001', 'آرش'), ('1002000100002', 'بهرام') "
            "ON CONFLICT DO NOTHING;"
            "INSERT INTO dbo.H_Ghabz (NuGhabz, Type_ghabz, GH_Kind, GH_Date, HG_ShDate, Taraf_AccCode, SenderName, ReceiverName, "
            "Note) VALUES (11, 1, 7, '2024-04-01', '1403/01/13', '1002000100001', 'انباردار', 'رضا', 'ارسال'), "
            "(12, 1, 7, '2024-04-01', '1403/01/13', NULL, NULL, NULL, NULL), "
            "(13, 1, 7, '2024-04-01', '1403/01/13', '1002000100002', NULL, NULL, NULL), "
            "(14, 1, 1, '2024-04-01', '1403/01/13', '1002000100001', NULL, NULL, NULL), "
            "(15, 0, 8, '2024-04-01', '1403/01/13', '1002000100001', NULL, NULL, NULL);"
            "INSERT INTO dbo.H_Draft (D_Kind, D_Type, NuDraft, Draftt_AccCode, NextStatusKind, NuLastStatus, Exporter, V_Code, "
            "PCode_MarketMan) VALUES (0, 1, 1, '1002000100001', NULL, NULL, 'APP', NULL, NULL), (0, 1, 2, '1002000100002', NULL, "
            "NULL, 'APP', NULL, NULL), (0, 0, 3, NULL, NULL, NULL, 'APP', NULL, NULL), (4, 1, 4, '1002000100002', NULL, NULL, 'APP', "
            "NULL, NULL), (1, 1, 1, '1002000100001', 'FO', 7, 'APP', NULL, '12'), (1, 1, 2, '1002000100002', NULL, NULL, 'APP', "
            "NULL, NULL), (1, 0, 3, '1002000100001', NULL, NULL, 'APP', NULL, NULL), (2, 0, 1, '1002000100001', NULL, NULL, 'APK', "
            "NULL, NULL), (2, 0, 2, '1002000100001', 'FO', 8, 'APP', NULL, NULL), (2, 0, 3, '1002000100001', NULL, NULL, 'WEB', "
            "NULL, NULL)"));
        RegisterDraftScreens();
    }
    void cleanupTestCase() { w.reset(); }

    void lists_data()
    {
        QTest::addColumn<TSourceChooserOpen>("open");
        QTest::addColumn<QString>("numbers");
        QTest::addColumn<bool>("box");   // the check box shown and ticked
        using T = TCDFType;
        // Note 12 has no party and is listed with 11; 13 belongs to the other party. Note 14 is
        // the buyer's too but has GH_Kind 1, so it stays out here and in the next row.
        QTest::newRow("dispatch notes of the party or none")
            << TSourceChooserOpen{.TypeCDF = T::CDF_Havaleh, .Taraf_AccCode = kBuyer} << "11 12" << false;
        QTest::newRow("dispatch notes, no party") << TSourceChooserOpen{.TypeCDF = T::CDF_Havaleh} << "11 12 13" << false;
        QTest::newRow("receipts") << TSourceChooserOpen{.TypeCDF = T::CDF_Resid, .Taraf_AccCode = kBuyer} << "15" << false;
        // Invoice 2 belongs to the other party and is still expected: the party passed in does not
        // narrow this mode.
        QTest::newRow("kept sales of any party")
            << TSourceChooserOpen{.TypeCDF = T::CDF_Draft, .Taraf_AccCode = kBuyer, .TypeMovaghat = TMovaghatType::TPM_Forosh}
            << "1 2" << true;
        QTest::newRow("kept purchases")
            << TSourceChooserOpen{.TypeCDF = T::CDF_Draft, .TypeMovaghat = TMovaghatType::TPM_Kharid} << "3" << true;
        // Invoice 4 is the other party's, so finding it while the buyer is passed shows that
        // cancelled invoices ignore the party as well.
        QTest::newRow("cancelled sales")
            << TSourceChooserOpen{.TypeCDF = T::CDF_Deleted, .Taraf_AccCode = kBuyer, .TypeMovaghat = TMovaghatType::TPM_Forosh}
            << "4" << false;
        // Proforma 1 is already converted (NextStatusKind 'FO') and must still appear; 2 is left
        // out for its party.
        QTest::newRow("sale proformas of the party, converted too")
            << TSourceChooserOpen{.TypeCDF = T::CDF_PishFactor, .Taraf_AccCode = kBuyer, .TypePish = TPishType::TPF_Forosh}
            << "1" << false;
        QTest::newRow("sale proformas, no party")
            << TSourceChooserOpen{.TypeCDF = T::CDF_PishFactor, .TypePish = TPishType::TPF_Forosh} << "1 2" << false;
        QTest::newRow("purchase proformas")
            << TSourceChooserOpen{.TypeCDF = T::CDF_PishFactor, .Taraf_AccCode = kBuyer, .TypePish = TPishType::TPF_Kharid}
            << "3" << false;
        // Order 2 is the buyer's but converted, which leaves 1 and 3.
        QTest::newRow("sales orders not converted")
            << TSourceChooserOpen{.TypeCDF = T::CDF_Sefaresh, .Taraf_AccCode = kBuyer} << "1 3" << false;
        // No order is seeded for this party, so the list is empty; chooses() uses the same case
        // for the refusal.
        QTest::newRow("sales orders of another party") << TSourceChooserOpen{.TypeCDF = T::CDF_Sefaresh, .Taraf_AccCode = kOther}
                                                      << "" << false;
    }
    void lists()
    {
        QFETCH(TSourceChooserOpen, open);
        QFETCH(QString, numbers);
        QFETCH(bool, box);
        // Stands before the chooser so that a message raised while it is being built is caught by
        // the check below.
        qxtest::DialogScript script;
        TFCDF c(nullptr, open);
        QCOMPARE(script.Texts(), QStringList());
        // Notes come from H_Ghabz and are numbered by NuGhabz; the other modes list H_Draft rows
        // by NuDraft.
        const bool notes = open.TypeCDF == TCDFType::CDF_Havaleh || open.TypeCDF == TCDFType::CDF_Resid;
        QCOMPARE(listed(c, notes ? u"NuGhabz" : u"NuDraft"), numbers);
        // The dialog is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the control would appear once its dialog does.
        QCOMPARE(c.Chk_DelResource->isVisibleTo(&c), box);
        QCOMPARE(c.Chk_DelResource->isChecked(), box);
        QCOMPARE(c.P_Origin->isVisibleTo(&c), open.TypeCDF == TCDFType::CDF_Sefaresh);
    }

    // The origin buttons narrow the sales orders; "all" lists every origin again.
    void ordersByOrigin()
    {
        TFCDF c(nullptr, {.TypeCDF = TCDFType::CDF_Sefaresh});
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        // Order 1 is the only APK row and 3 the only WEB row. Order 2 has origin APP but is
        // converted, so it is missing even under "all".
        QTest::mouseClick(c.R_Apk, Qt::LeftButton);
        QCOMPARE(listed(c, u"NuDraft"), QStringLiteral("1"));
        QTest::mouseClick(c.R_Web, Qt::LeftButton);
        QCOMPARE(listed(c, u"NuDraft"), QStringLiteral("3"));
        QTest::mouseClick(c.R_All, Qt::LeftButton);
        QCOMPARE(listed(c, u"NuDraft"), QStringLiteral("1 3"));
    }

    // OK hands back the current row's fields; on an empty list its message, the chooser
    // staying; Esc cancels.
    void chooses()
    {
        qxtest::DialogScript script;
        {
            TFCDF c(nullptr, {.TypeCDF = TCDFType::CDF_Havaleh, .Taraf_AccCode = kBuyer});
            c.show();
            QVERIFY(QTest::qWaitForWindowExposed(&c));
            QCOMPARE(c.L_Receiver->text(), QStringLiteral("رضا"));
            // No row is selected first, so OK takes the row that is current on opening, note 11.
            QTest::mouseClick(c.B_Ok, Qt::LeftButton);
            QCOMPARE(c.result(), int(QDialog::Accepted));
            const TSourceChoice got = c.Chosen();
            QCOMPARE(got.NuGhabz, 11);
            // The separator keeps neighbouring fields apart, so a value that lands in the wrong
            // field or is missing shows up in the comparison.
            QCOMPARE(got.Sh_Date + QLatin1Char('|') + got.SenderName + QLatin1Char('|') + got.ReceiverName + QLatin1Char('|') +
                         got.note + QLatin1Char('|') + got.Taraf_AccCode + QLatin1Char('|') + got.Acc_Name,
                     QStringLiteral("1403/01/13|انباردار|رضا|ارسال|") + kBuyer + QStringLiteral("|آرش"));
            QVERIFY(!got.Chk_DelResource);
        }
        {
            TFCDF c(nullptr, {.TypeCDF = TCDFType::CDF_PishFactor, .Taraf_AccCode = kBuyer});
            // Chosen() is read without showing the dialog or pressing OK: it reflects the current
            // row as soon as the chooser is built.
            const TSourceChoice got = c.Chosen();
            QCOMPARE(got.NuDraft, 1);
            // V_Code is NULL in the seed and comes back as an empty text, hence the two separators
            // in a row.
            QCOMPARE(got.Taraf + QLatin1Char('|') + got.V_Code + QLatin1Char('|') + got.PCode_MarketMan,
                     QStringLiteral("آرش||12"));
        }
        TFCDF c(nullptr, {.TypeCDF = TCDFType::CDF_Sefaresh, .Taraf_AccCode = kOther});
        c.show();
        QVERIFY(QTest::qWaitForWindowExposed(&c));
        QTest::mouseClick(c.B_Ok, Qt::LeftButton);
        QCOMPARE(script.LastText(), kMsgCdfNothing);
        QVERIFY(c.isVisible());
        QTest::mouseClick(c.B_Cancel, Qt::LeftButton);
        QCOMPARE(c.result(), int(QDialog::Rejected));
        // Through the contract: Esc gives nothing.
        script.Key(Qt::Key_Escape);
        QVERIFY(!ChooseSourceDocument(nullptr, {.TypeCDF = TCDFType::CDF_Havaleh}));
    }
};

QX_TEST_CLASS(TstCDF)
#include "tst_cdf.moc"
