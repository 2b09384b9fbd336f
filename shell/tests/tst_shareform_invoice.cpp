// The shared dialog's invoice, print and payment pages, and the goods labels: label
// models, the session's label run, and the label sheet printed with readable barcodes.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UDM2.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USolarDate.h"
#include "tests/company/CompanyWorld.h"
#include "platform/db/MemTable.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/system/Clock.h"
#include "platform/widgets/CurrencyEdit.h"
#include "shell/UShareForm.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtMath>

// Shared with tst_shareform.cpp.
namespace sharetest {
QStringList messages(const qxtest::DialogScript& script, const char* dialogClass = "TFShareForm");
int runPage(TFShareForm& f, QWidget* page, qxtest::DialogScript& script, std::function<void(TFShareForm&)> act,
            const QList<int>& answers = {});
} // namespace sharetest
using namespace sharetest;

namespace {

TTarafHesabValue thValue(TTarafHesabSelectedKind kind, const QString& account, const QString& name)
{
    TTarafHesabValue v;
    v.TH_SelectedKind = kind;
    v.TH_Dem_AccCode = account;
    v.TH_Name = name;
    return v;
}

QStringList column(db::DataSet& d, const char16_t* field)
{
    QStringList out;
    for (d.First(); !d.Eof(); d.Next())
        out << d.FieldByName(field).AsString();
    return out;
}

} // namespace

class TstShareInvoice : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("invoice"));
        w->year(QStringLiteral(
            "INSERT INTO Accounting_Code (Acc_Code, Acc_Name, Acc_Level, P_Code) VALUES ('110101', 'فروشگاه امید', 4, '1101'),"
            "  ('110102', 'خریدار', 4, '1101'), ('210101', 'پخش البرز', 4, '2101'), ('10101', 'ملت', 3, '1001'),"
            "  ('10102', 'ملی', 3, '1001');"
            "INSERT INTO H_FO (NuFO, FO_Date, Debit_AccCode) VALUES (10, '2024-05-01', '110101'), (11, '2024-05-02', '110102'),"
            "  (12, '2024-05-03', '110101');"
            "INSERT INTO D_FO (Id_FO, K_Code, K_Qty1, Price_FO, Price_Takhfif) VALUES (1, 'K', 2, 1000, 50), (3, 'K', 1, 700, 0);"
            "INSERT INTO H_KH (NuKH, KH_Date, Credit_AccCode) VALUES (20, '2024-05-01', '210101'), (21, '2024-05-04', '210101');"
            "INSERT INTO Bank (B_Code, B_Name, B_Acc_Code) VALUES ('1', 'ملت', '10101'), ('2', 'ملی', '10102');"));
        Acc_Bedeh = QStringLiteral("1101");
        Acc_Bestan = QStringLiteral("2101");
    }
    void cleanupTestCase()
    {
        ShareFormPeers() = {};
        Acc_Bedeh.clear();
        Acc_Bestan.clear();
        w.reset();
    }

    void searchFactorOfAParty()
    {
        qxtest::DialogScript script;
        QStringList headings;
        TTarafHesabValue answer;
        bool confirm = true;
        ShareFormPeers().SelectTarafHesab = [&](QWidget*, const QString& heading, TTarafHesabValue& s) {
            headings << heading;
            s = answer;
            return confirm;
        };
        // A sale: the debtors' heading; the party's wholesale invoices, the last one current.
        TFShareForm f;
        f.PFKind = ParentFormKind::FFo;
        answer = thValue(SK_GuyCode, QStringLiteral("110101"), QStringLiteral("فروشگاه امید"));
        const int r = runPage(f, f.Tb_SearchFactor, script, [](TFShareForm& d) {
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.BE_GCode));
            QTest::keyClick(d.BE_GCode, Qt::Key_F2);
            QCOMPARE(d.BE_GCode->text(), QStringLiteral("110101"));
            QCOMPARE(d.Cx_GName->text(), QStringLiteral("فروشگاه امید"));
            QCOMPARE(column(d.MSRep, u"NuFactor"), (QStringList{"10", "12"}));
            QCOMPARE(column(d.MSRep, u"kind"), (QStringList{QStringLiteral("ف.عمده"), QStringLiteral("ف.عمده")}));
            d.MSRep.Last();
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.View1));
            QTest::keyClick(d.View1, Qt::Key_Return);
        });
        QCOMPARE(r, int(mrOk));
        QCOMPARE(headings, QStringList{QStringLiteral("1101")});
        QCOMPARE(f.MSRep.FieldByName(u"NuFactor").AsInteger(), 12);
        QCOMPARE(f.MSRep.FieldByName(u"SumPrice").AsCurrency(), Currency::FromRials(700));

        // A purchase: the creditors' heading and every invoice of the party.
        TFShareForm p;
        p.PFKind = ParentFormKind::FKh;
        p.cxPageControl1->setCurrentWidget(p.Tb_SearchFactor);
        answer = thValue(SK_AccCode, QStringLiteral("210101"), QStringLiteral("پخش البرز"));
        p.B_GCodePlusClick();
        QCOMPARE(headings.last(), QStringLiteral("2101"));
        QCOMPARE(column(p.MSRep, u"NuFactor"), (QStringList{"20", "21"}));
        QCOMPARE(p.MSRep.RecNo(), 2);
        // No party kind: the message and both fields cleared; a cancelled picker clears them too.
        answer = thValue(SK_NonSelected, QStringLiteral("x"), QStringLiteral("y"));
        p.B_GCodePlusClick();
        QCOMPARE(messages(script), QStringList{QStringLiteral("لطفا\" ابتدا اشخاص و يا شرکتهاي مناسب را براي سيستم ايجاد نماييد")});
        QVERIFY(p.BE_GCode->text().isEmpty() && p.Cx_GName->text().isEmpty());
        p.BE_GCode->setText(QStringLiteral("210101"));
        confirm = false;
        p.B_GCodePlusClick();
        QVERIFY(p.BE_GCode->text().isEmpty() && p.Cx_GName->text().isEmpty());
        ShareFormPeers() = {};
    }

    void creditAgainstPoints_data()
    {
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<qint64>("amount");
        QTest::addColumn<QString>("message");
        QTest::newRow("no amount") << qint64(1000) << qint64(0) << QStringLiteral("مبلغ اعتبار را وارد نمائيد.");
        QTest::newRow("above the credit") << qint64(1000) << qint64(12000) << QStringLiteral("مبلغ اعتبار بيش از حد مجاز وارد شده است.");
        QTest::newRow("not a multiple") << qint64(1000) << qint64(2500)
                                        << QStringLiteral("مبلغ اعتبار وارد شده با ضريب امتيازدهي مطابقت ندارد.");
        QTest::newRow("rate of zero") << qint64(0) << qint64(2000)
                                      << QStringLiteral("مبلغ اعتبار وارد شده با ضريب امتيازدهي مطابقت ندارد.");
        QTest::newRow("accepted") << qint64(1000) << qint64(3000) << QString();
    }
    void creditAgainstPoints()
    {
        QFETCH(qint64, rate);
        QFETCH(qint64, amount);
        QFETCH(QString, message);
        qxtest::DialogScript script;
        TFShareForm f;
        f.cxPageControl1->setCurrentWidget(f.Tb_CreditVajh);
        f.L_Credit->SetValue(Currency::FromRials(10000));
        f.CxRequirePoint->SetValue(Currency::FromRials(10));
        f.CxGainedCredit->SetValue(Currency::FromRials(rate));
        f.CxCreditDesc->setEnabled(false);
        f.CxCreditPrice->SetValue(Currency::FromRials(amount));
        QTest::keyClick(f.CxCreditPrice, Qt::Key_Return);   // no description: Enter confirms
        QCOMPARE(messages(script), message.isEmpty() ? QStringList() : QStringList{message});
        QCOMPARE(f.result(), message.isEmpty() ? int(mrOk) : 0);
    }

    void printAndChoicePages()
    {
        qxtest::DialogScript script;
        for (bool branch : {false, true}) {
            // The invoice to copy from: Enter on a kind goes to the number, Enter there confirms.
            TFShareForm f;
            f.cxPageControl1->setCurrentWidget(branch ? f.Tb_SelectBrFactor : f.TB_SelectFactor);
            QRadioButton* kind = branch ? f.Rz_BrHavale : f.Rz_BFo;
            QLineEdit* number = branch ? f.NuBrFactor : f.NuFactor;
            QVERIFY(branch ? f.Rz_BrResid->isChecked() : f.Rz_Kh->isChecked());
            QTest::keyClick(kind, Qt::Key_Return);
            QVERIFY(kind->isChecked());
            QCOMPARE(f.focusWidget(), static_cast<QWidget*>(number));
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(script.LastText(), QStringLiteral("لطفا شماره فاكتور مورد نظر خود را وارد كنيد "));
            QTest::keyClicks(number, QStringLiteral("12"));
            QTest::keyClick(number, Qt::Key_Return);
            QCOMPARE(f.result(), int(mrOk));
        }
        {
            // Read-only pages: Esc gives Abort, the pay button OK.
            TFShareForm g;
            QCOMPARE(runPage(g, g.TB_Zamen, script, [](TFShareForm& d) { QTest::keyClick(&d, Qt::Key_Escape); }), int(mrAbort));
            TFShareForm h;
            QCOMPARE(runPage(h, h.Tb_PayInsurance, script, [](TFShareForm& d) {
                         QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.B_PayInsurance));
                         QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
                     }),
                     int(mrOk));
            TFShareForm k;
            k.rbSelectDraftBfo->setChecked(true);
            QCOMPARE(runPage(k, k.Tb_SelectDraftKind, script, [](TFShareForm& d) { d.B_SelectDraftOk->click(); }), int(mrOk));
            QVERIFY(k.rbSelectDraftBfo->isChecked());
        }
    }
};

class TstShareLabel : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QTemporaryDir reports;
    db::Query kala;
    int fourColumns = 0, single = 0;
    QString previousReportPath;

    int modelId(const QString& name)
    {
        return w->yearValue(QStringLiteral("SELECT Row_Id FROM LabelPrint WHERE L_Name = '%1'").arg(name)).toInt();
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("label"));
        w->master(QStringLiteral("INSERT INTO Co_Options (Co_Id, PLabelUpDesc_Visible, PLabelUpDesc_Text) VALUES (1, true, 'حراج')"));
        w->year(QStringLiteral(
            "INSERT INTO KalaId (K_Code, K_Name1, Barcode, K_CodeUser, K_CodeFani, K_PrFo) VALUES "
            "  ('K1', 'شیر پاستوریزه', '6260100200300', 'U77', 'F-1', 125000), ('K2', 'ماست', '6260100200317', 'U78', NULL, 90000);"
            "INSERT INTO LabelPrint (L_Name, L_WPage, L_HPage, L_ColumnNo, L_ColumnGap, L_RowGap, L_Witdh, L_Height, L_FTop, L_FLeft, "
            "  L_KNFont, L_KNSize) VALUES ('چهار ستونی', 210, 40, 4, 3, 2, 48, 30, 3, 3, 'Tahoma', 9),"
            "  ('تک ستونی', 60, 40, 1, 0, 0, 50, 30, 2, 2, NULL, NULL);"));
        fourColumns = modelId(QStringLiteral("چهار ستونی"));
        single = modelId(QStringLiteral("تک ستونی"));
        kala.SetConnection(&w->co());
        kala.SetSQL(QStringLiteral("SELECT * FROM KalaId ORDER BY K_Code"));
        kala.Open();
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/LabelPrint.fr3");
        QVERIFY2(QFile::copy(shipped, reports.filePath(QStringLiteral("LabelPrint.fr3"))), qPrintable(shipped));
        {
            report::Report check;
            QVERIFY2(check.LoadFromFolder(reports.path() + u'/', QStringLiteral("LabelPrint.fr3")), qPrintable(check.LastError()));
        }
        previousReportPath = ReportPath;
        ReportPath = reports.path() + u'/';
        P_PrinterOutPut = 0;
        P_ShowPrintOption = false;
        Co_HeaderV = false;
    }
    void cleanupTestCase()
    {
        ShareFormPeers() = {};
        ReportPath = previousReportPath;
        P_PrinterOutPut = 0;
        Co_HeaderV = false;
        w.reset();
    }

    void modelSetsTheCountAndItsLimit()
    {
        qxtest::DialogScript script;
        TFShareForm f;
        f.cxPageControl1->setCurrentWidget(f.Tb_ChapBarcode);
        f.OpenLabelModels();
        QCOMPARE(f.C_Model->count(), 2);
        QVERIFY(f.C_Model->SetKeyValue(fourColumns));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("4"));
        // Never above the model's four labels across.
        f.cx_Num->clear();
        QTest::keyClicks(f.cx_Num, QStringLiteral("9"));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("4"));
        f.cx_Num->clear();
        QTest::keyClicks(f.cx_Num, QStringLiteral("3"));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("3"));
        QVERIFY(f.C_Model->SetKeyValue(single));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("1"));
        // Showing: the label texts come from the company's options; a chosen model puts the cursor on the count.
        f.FormShow();
        QVERIFY(f.Rz_Top->isChecked());
        QCOMPARE(f.Cx_Top->text(), QStringLiteral("حراج"));
        QVERIFY(!f.Rz_Desc->isChecked() && !f.cx_Desc->isEnabled());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.cx_Num));
        // Unchecking a description clears it; checking enables and focuses it.
        f.Rz_Top->click();
        QVERIFY(f.Cx_Top->text().isEmpty() && !f.Cx_Top->isEnabled());
        f.Rz_Desc->click();
        QVERIFY(f.cx_Desc->isEnabled());
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.cx_Desc));
        QVERIFY(script.ShownDialogs().isEmpty());
    }

    void printChecksInOrder()
    {
        qxtest::DialogScript script;
        TFShareForm f;
        f.KalaList = &kala;
        f.cxPageControl1->setCurrentWidget(f.Tb_ChapBarcode);
        f.OpenLabelModels();
        f.Rz_Top->setChecked(true);
        f.Rz_Desc->setChecked(true);
        f.B_PrintLabelClick();
        f.Cx_Top->setText(QStringLiteral("بالا"));
        f.B_PrintLabelClick();
        f.cx_Desc->setText(QStringLiteral("پایین"));
        f.B_PrintLabelClick();
        f.C_Model->SetKeyValue(single);
        f.cx_Num->clear();
        f.B_PrintLabelClick();
        QCOMPARE(messages(script), (QStringList{QStringLiteral("توضيح بالاي برچسب را وارد كنيد"),
                                                QStringLiteral("توضيح پائين برچسب را وارد كنيد"),
                                                QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد"),
                                                QStringLiteral("تعداد چاپ را وارد كنيد")}));
        QCOMPARE(f.focusWidget(), static_cast<QWidget*>(f.cx_Num));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT count(*) FROM TmpPrintLabel")).toInt(), 0);
    }

    void labelSheetPrintsWithReadableBarcodes()
    {
        qxtest::DialogScript script;
        // The company prints the goods' user code; another session has a run of its own.
        w->year(QStringLiteral("UPDATE Options SET KalaCodeShow = 'UC' WHERE rowID = 1"));
        auto other = std::make_unique<db::Connection>();
        qxtest::Configure(*other, w->dbs.CompanyName());
        other->Connect();
        other->ExecSQL(QStringLiteral("INSERT INTO dbo.TmpPrintLabel (L_KCode, L_Barcode, L_Num) VALUES ('K2', 'U78', 6)"));

        TFShareForm f;
        f.KalaList = &kala;
        QVERIFY(kala.Locate(u"K_Code", QStringLiteral("K1")));
        f.Lb_KalaName->setText(kala.FieldByName(u"K_Name1").AsString());
        f.cxPageControl1->setCurrentWidget(f.Tb_ChapBarcode);
        f.OpenLabelModels();
        f.C_Model->SetKeyValue(fourColumns);
        f.FormShow();
        f.Rz_Desc->click();
        f.cx_Desc->setText(QStringLiteral("تاریخ تولید ۱۴۰۳"));
        const QString pdf = reports.filePath(QStringLiteral("labels.pdf"));
        FDM1->frxReport1.PrintSettings().outputFile = pdf;
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(messages(script).isEmpty(), qPrintable(messages(script).join(u'|')));
        QCOMPARE(f.result(), 0);   // the dialog stays open for another print

        // This session's run: the goods, its user code, four labels; the other run is untouched.
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(L_KCode || '/' || L_Barcode || '/' || L_Num, ',' ORDER BY L_KCode) "
                                             "FROM TmpPrintLabel")).toString(),
                 QStringLiteral("K1/U77/4,K2/U78/6"));
        QCOMPARE(w->masterValue(QStringLiteral("SELECT PLabelUpDesc_Text || '|' || PLabelDownDesc_Visible || '|' || PLabelDownDesc_Text "
                                               "FROM Co_Options WHERE Co_Id = 1")).toString(),
                 QStringLiteral("حراج|true|تاریخ تولید ۱۴۰۳"));

        // The sheet: one row of four labels, each with its barcode drawn and no other run's labels.
        const report::Report& r = FDM1->frxReport1;
        QCOMPARE(r.PageCount(), 1);
        int barcodes = 0;
        for (const report::PreparedItem& it : r.Prepared().pages.first().items)
            if (it.type == report::PreparedItem::Type::Barcode) {
                ++barcodes;
                QVERIFY(it.barcode && it.barcode->error.isEmpty());
                QVERIFY(it.barcode->bars.size() >= 10);
                QVERIFY(it.rect.width() > 30 && it.rect.right() <= 210);
            }
        QCOMPARE(barcodes, 4);
        QCOMPARE(r.Prepared().pages.first().size, QSizeF(210, 40));
        QCOMPARE(rtk::Texts(r, QStringLiteral("MTopDesc")).size() + rtk::Texts(r, QStringLiteral("MTopDesc_4")).size(), 2);
        const QString text = rtk::Squeeze(rtk::PdfText(pdf));
        QCOMPARE(text.count(QStringLiteral("U77")), 4);
        QVERIFY(!text.contains(QStringLiteral("U78")));
        QCOMPARE(text.count(QStringLiteral("125,000")), 4);
        QVERIFY2(text.contains(rtk::Squeeze(QStringLiteral("شیر پاستوریزه"))), qPrintable(text.left(300)));
        QVERIFY(text.contains(rtk::Squeeze(QStringLiteral("حراج"))));
        const QString labels = QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("labels.pdf"));
        QFile::remove(labels);
        QFile::copy(pdf, labels);
        // Each label's barcode reads back as the goods' code.
        QTemporaryDir pictures;
        QCOMPARE(rtk::DecodedBarcodes(FDM1->frxReport1, pictures.path()), QStringList(4, QStringLiteral("U77")));

        // For a branch: the branch list's goods code and user code, the branch in the report.
        db::MemTable branchKala;
        branchKala.AddField(QStringLiteral("K_Code"), db::FieldKind::String);
        branchKala.AddField(QStringLiteral("K_UserCode"), db::FieldKind::String);
        branchKala.CreateTable();
        branchKala.AppendRecord({QStringLiteral("K2"), QStringLiteral("B-2")});
        f.KalaList = &branchKala;
        f.PrintLabelForBranch = true;
        f.BrCode = 3;
        f.C_Model->SetKeyValue(single);
        f.B_PrintLabelClick();
        QCOMPARE(w->yearValue(QStringLiteral("SELECT string_agg(L_KCode || '/' || L_Barcode || '/' || L_Num, ',' ORDER BY L_Num) "
                                             "FROM TmpPrintLabel")).toString(),
                 QStringLiteral("K2/B-2/1,K2/U78/6"));
        QCOMPARE(FDM1->frxReport1.Variable(QStringLiteral("BRCode")).toInt(), 3);
        QVERIFY(rtk::Squeeze(rtk::PdfText(pdf)).contains(QStringLiteral("B-2")));
        QCOMPARE(rtk::DecodedBarcodes(FDM1->frxReport1, pictures.path()), QStringList{QStringLiteral("B-2")});
        FDM1->frxReport1.PrintSettings().outputFile.clear();
    }

    void aMissingTemplateIsReported()
    {
        qxtest::DialogScript script;
        QTemporaryDir empty;
        const QString keep = ReportPath;
        ReportPath = empty.path() + u'/';
        TFShareForm f;
        f.KalaList = &kala;
        f.cxPageControl1->setCurrentWidget(f.Tb_ChapBarcode);
        f.OpenLabelModels();
        f.C_Model->SetKeyValue(single);
        f.Rz_Top->setChecked(false);
        f.B_PrintLabelClick();
        ReportPath = keep;
        QCOMPARE(messages(script), QStringList{QStringLiteral("فايل گزارش در مسير مورد نظر يافت نشد\r\n") + empty.path() +
                                               QStringLiteral("/LabelPrint.fr3")});
    }

    void renamingAModelToAnothersNameIsRefused()
    {
        qxtest::DialogScript script;
        QString newName;
        ShareFormPeers().EditLabelModel = [&](QWidget*, TLabelModel& m) {
            [&] {
                QCOMPARE(m.L_ColumnNo, 1);
                QCOMPARE(m.L_Witdh, 50);
                QVERIFY(m.L_KNFont.isEmpty() && m.L_KNSize.isEmpty());   // NULL shows empty
            }();
            m.L_Name = newName;
            m.L_ColumnNo = 2;
            m.L_KNSize = QString();
            return true;
        };
        TFShareForm f;
        f.OpenLabelModels();
        f.C_Model->SetKeyValue(single);
        newName = QStringLiteral("چهار ستونی");
        f.S_ITEMSClick();
        QCOMPARE(script.LastText(), QStringLiteral("نام وارد شده تکراري مي باشد"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT L_Name || '/' || L_ColumnNo FROM LabelPrint WHERE Row_Id = %1").arg(single)).toString(),
                 QStringLiteral("تک ستونی/1"));
        newName = QStringLiteral("دو ستونی");
        f.S_ITEMSClick();
        QCOMPARE(script.LastText(), QStringLiteral("اصلاح با موفقيت انجام شد"));
        QCOMPARE(w->yearValue(QStringLiteral("SELECT L_Name || '/' || L_ColumnNo || '/' || L_KNSize || '/' || L_KNFont "
                                             "FROM LabelPrint WHERE Row_Id = %1").arg(single)).toString(),
                 QStringLiteral("دو ستونی/2/0/"));
        QCOMPARE(f.C_Model->currentText(), QStringLiteral("دو ستونی"));
        QCOMPARE(f.cx_Num->text(), QStringLiteral("2"));
        ShareFormPeers() = {};
        w->year(QStringLiteral("UPDATE LabelPrint SET L_Name = 'تک ستونی', L_ColumnNo = 1 WHERE Row_Id = %1").arg(single));
    }
};

QX_TEST_CLASS(TstShareInvoice)
QX_TEST_CLASS(TstShareLabel)

#include "tst_shareform_invoice.moc"
