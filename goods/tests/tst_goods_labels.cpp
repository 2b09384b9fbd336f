// Barcode labels as a person makes and prints them: a sheet layout's checks in their order
// (the geometry of a row of labels, the rounding, a roll, the ranges), the layouts page
// creating, changing and deleting; the pattern editor's two lists (what may be chosen, the
// filters, the checks) and the patterns page, whose change never loses the old pattern;
// the invoice label dialog's one job per line with its copies; two sessions printing at
// once; and sheets printed to PDF whose EAN-13 and Code 128 barcodes read back.

#include "core/UCompanyOptions.h"
#include "core/UDM1.h"
#include "core/UFormRegistry.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/USession.h"
#include "goods/labels/UPrintBarcode.h"
#include "goods/labels/U_Label.h"
#include "goods/labels/U_PatternLabel_NE.h"
#include "goods/labels/U_PrintLabel_NE.h"
#include "platform/grid/GridView.h"
#include "platform/report/Report.h"
#include "platform/report/tests/ReportTestKit.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/CurrencyEdit.h"
#include "goods/labels/ULabelRun.h"
#include "core/UShareFormPeers.h"
#include "tests/company/CompanyWorld.h"
#include "tests/support/DialogScript.h"
#include "tests/support/TestDb.h"
#include "tests/support/TestMain.h"
#include "tests/support/TestOutput.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <memory>

namespace {

// Goods with every kind of label code: an EAN-13 barcode, a code with leading zeros (Code
// 128), none, another EAN-13, and a good the user may not see.
const char* const kGoods =
    "DELETE FROM dbo.D_PatternLabel; DELETE FROM dbo.H_PatternLabel; DELETE FROM dbo.TmpKalaBarcode;"
    "DELETE FROM dbo.TmpPrintLabel; DELETE FROM dbo.LabelPrint; DELETE FROM dbo.D_KH; DELETE FROM dbo.H_KH;"
    "DELETE FROM dbo.KalaId;"
    "UPDATE dbo.Users SET Vi_Kala = 'K1,K2,K3,K4' WHERE User_code = '5000';"
    "UPDATE dbo.Options SET KalaCodeShow = 'BC' WHERE rowID = 1;"
    "INSERT INTO dbo.KalaId (K_Code, K_Name1, Barcode, K_CodeUser, K_PrFo) VALUES"
    " ('K1', 'شیر پاستوریزه', '6260100200302', 'U1', 125000),"
    " ('K2', 'ماست چکیده', '00123', 'U2', 90000),"
    " ('K3', 'پنیر', NULL, 'U3', 50000),"
    " ('K4', 'نان تست', '6260100200319', 'U4', 210000),"
    " ('K5', 'خامه', '6261234567897', 'U5', 80000);";

const QString kAskDelete = QStringLiteral("آيا مطمئن به حذف هستيد ؟");
const QString kLeave = QStringLiteral("تغييرات شما اعمال نشده است.\r\nآيا واقعاً مي خواهيد از اين قسمت خارج شويد");

// The messages shown, without the dialogs under test and the number input.
QStringList messages(const qxtest::DialogScript& s)
{
    QStringList out;
    for (const auto& d : s.ShownDialogs())
        if (!d.className.startsWith(u"TF") && d.className != u"QFontDialog" && d.title != u"درخواست مقدار")
            out << d.text;
    return out;
}

using qxtest::Column;

// The layout dialog's boxes in a row: name, page width and height, labels per row, row gap,
// column gap, label width and height, top and left.
struct Entries {
    const char* name;
    const char* wPage;
    const char* hPage;
    const char* count;
    const char* rowGap;
    const char* colGap;
    const char* wLabel;
    const char* hLabel;
    const char* top;
    const char* left;
};

void fill(TF_PrintLabel_NE& d, const Entries& e)
{
    d.name->setText(QString::fromUtf8(e.name));
    const std::pair<ui::CurrencyEdit*, const char*> boxes[] = {{d.W_Page, e.wPage},  {d.H_Page, e.hPage},   {d.Num_Row, e.count},
                                                               {d.Dis_Row, e.rowGap}, {d.Dis_Col, e.colGap}, {d.W_Label, e.wLabel},
                                                               {d.H_Label, e.hLabel}, {d.T_Label, e.top},    {d.L_Label, e.left}};
    for (const auto& [box, text] : boxes)
        box->setText(QString::fromLatin1(text));
}

// Every barcode of the prepared sheet's first page: its symbology (by the template's
// object) and its data.
QStringList sheetBarcodes(const report::Report& r)
{
    QStringList out;
    if (r.Prepared().pages.isEmpty())
        return out;
    for (const report::PreparedItem& it : r.Prepared().pages.first().items)
        if (it.type == report::PreparedItem::Type::Barcode)
            out << (it.name.startsWith(u"BarCode1E") ? QStringLiteral("EAN13:") : QStringLiteral("C128:")) + it.text;
    return out;
}

} // namespace

class TstGoodsLabels : public QObject {
    Q_OBJECT
    std::unique_ptr<qxtest::CompanyWorld> w;
    QTemporaryDir reports;
    QString previousReportPath;
    qxtest::Kept<QString> visKala_{&TSession::VisKala};

    QString text(const QString& sql) { return w->yearValue(sql).toString(); }
    int count(const QString& sql) { return w->yearValue(sql).toInt(); }
    int layout(const QString& name, int wPage, int columns, int width = 48, int gap = 3)
    {
        w->year(QStringLiteral("INSERT INTO dbo.LabelPrint (L_Name, L_WPage, L_HPage, L_ColumnNo, L_ColumnGap, L_RowGap, "
                               "L_Witdh, L_Height, L_FTop, L_FLeft, L_KNFont, L_KNSize) VALUES ('%1', %2, 40, %3, %4, 2, %5, 30, 3, 3, "
                               "'DejaVu Sans', 8)")
                    .arg(name)
                    .arg(wPage)
                    .arg(columns)
                    .arg(gap)
                    .arg(width));
        return count(QStringLiteral("SELECT Row_Id FROM dbo.LabelPrint WHERE L_Name = '%1'").arg(name));
    }
    QString pdf() const { return reports.filePath(QStringLiteral("labels.pdf")); }
    // The body of a procedure, to put back after a stand-in.
    QString definition(const char* signature)
    {
        return text(QStringLiteral("SELECT pg_get_functiondef('%1'::regprocedure)").arg(QLatin1String(signature)));
    }

private slots:
    void initTestCase()
    {
        w = std::make_unique<qxtest::CompanyWorld>(QStringLiteral("goodslabels"));
        w->LoggedIn(QStringLiteral("5000"));
        FDM0->ThisYearIsActive = true;
        RegisterLabelScreens();
        const QString shipped = QCoreApplication::applicationDirPath() + QStringLiteral("/RepSource/LabelPrint.fr3");
        QVERIFY2(QFile::copy(shipped, reports.filePath(QStringLiteral("LabelPrint.fr3"))), qPrintable(shipped));
        previousReportPath = AppPaths().ReportPath;
        SetAppPath(&TAppPaths::ReportPath, reports.path() + u'/');
        SetCompanyOption(&TCompanyOptions::P_PrinterOutPut, 0);
        SetCompanyOption(&TCompanyOptions::P_ShowPrintOption, false);
        FDM1->frxReport1.PrintSettings().outputFile = pdf();
    }
    void cleanupTestCase()
    {
        FDM1->frxReport1.PrintSettings().outputFile.clear();
        FDM1->frxReport1.AfterPrint = nullptr;
        ShareFormPeers() = {};
        SetAppPath(&TAppPaths::ReportPath, previousReportPath);
        w.reset();
    }
    void init()
    {
        SetSessionValue(&TSession::VisKala, QStringLiteral("5000"));
        w->year(QString::fromUtf8(kGoods));
        QFile::remove(pdf());
    }

    // The checks stop at the first failure, in their order, with the focus on the box; the
    // example row of three labels fits a page of 159 and not of 156; a roll passes both height
    // checks; a column gap of 0 is refused and a row gap of 0 is not.
    void layoutChecksInOrder()
    {
        QCOMPARE(LastLabelRightEdge(50, 2.4, 3, 3), 157.0);
        const Entries fits{"سه ستونی", "159", "40", "3", "0", "2.4", "50", "30", "2", "3"};
        struct Case {
            Entries e;
            const char* message;   // empty: accepted
            const char* focus;
        };
        auto with = [&fits](auto change) {
            Entries e = fits;
            change(e);
            return e;
        };
        const Case cases[] = {
            {fits, "", nullptr},
            {with([](Entries& e) { e.name = "  "; }), "لطفاً نام مدل را وارد کنيد.", "name"},
            {with([](Entries& e) { e.wPage = "0"; }), "لطفاً طول صفحه را وارد کنيد.", "W_Page"},
            {with([](Entries& e) { e.hPage = "0"; }), "لطفاً عرض صفحه را وارد کنيد.", "H_Page"},
            {with([](Entries& e) { e.hPage = "-2"; }), "لطفاً عرض صفحه را وارد کنيد.", "H_Page"},
            {with([](Entries& e) { e.hPage = "-1"; e.hLabel = "300"; }), "", nullptr},   // a roll
            {with([](Entries& e) { e.count = "0"; }), "لطفا تعداد برچسب در هر سطر را وارد كنيد", "Num_Row"},
            {with([](Entries& e) { e.rowGap = "-1"; }), "لطفا فاصله بين برچسب ها در سطر را وارد کنيد", "Dis_Row"},
            {with([](Entries& e) { e.colGap = "0"; }), "لطفا فاصله بين برچسب ها در ستون وارد کنيد", "Dis_Col"},
            {with([](Entries& e) { e.wLabel = "0"; }), "لطفا طول بر چسپ را وارد کنيد.", "W_Label"},
            {with([](Entries& e) { e.hLabel = "0"; }), "لطفا عرض بر چسب را وارد کنيد.", "H_Label"},
            {with([](Entries& e) { e.top = "-1"; }), "لطفا فاصله اولين بر چسب از بالا را وارد کنيد", "T_Label"},
            {with([](Entries& e) { e.left = "-1"; }), "لطفا فاصله اولين  بر چسب از چپ را وارد کنيد", "L_Label"},
            {with([](Entries& e) { e.wLabel = "160"; e.count = "1"; }), "طول برچسب از طول صفحه نبايد بزرگتر باشد", "W_Label"},
            {with([](Entries& e) { e.hLabel = "41"; }), "عرض برچسب از عرض صفحه نبايد بزرگتر باشد", "H_Label"},
            {with([](Entries& e) { e.wPage = "156"; }),
             "در وارد كردن اعداد دقت كنيد . تعداد و طول برچسب ها با پهناي صفحه هماهنگي ندارد ", "Num_Row"},
        };
        qxtest::DialogScript script;
        for (const Case& c : cases) {
            TF_PrintLabel_NE d;
            d.show();
            fill(d, c.e);
            script.Clear();
            script.Answer(mrOk);
            QTest::keyClick(&d, Qt::Key_S, Qt::ControlModifier);
            if (!*c.message) {
                QVERIFY2(messages(script).isEmpty(), qPrintable(messages(script).join(u'|')));
                QCOMPARE(d.result(), int(QDialog::Accepted));
                continue;
            }
            QCOMPARE(messages(script), QStringList{QString::fromUtf8(c.message)});
            QVERIFY(d.isVisible());
            QCOMPARE(d.focusWidget()->objectName(), QString::fromLatin1(c.focus));
        }

        // Stored as whole millimetres, halves to the even neighbour.
        TF_PrintLabel_NE d;
        fill(d, fits);
        d.W_Label->setText(QStringLiteral("40.5"));
        d.H_Label->setText(QStringLiteral("41.5"));
        d.Dis_Col->setText(QStringLiteral("2.4"));
        const TLabelModel m = d.Model();
        QCOMPARE(m.L_Witdh, 40);
        QCOMPARE(m.L_Height, 42);
        QCOMPARE(m.L_ColumnGap, 2);
        QCOMPARE(m.L_HPage, 40);
    }

    // No minus sign in the sizes and gaps (the page and the first label's place may take
    // one); a value out of its box's range is told and the box shows 100; Enter moves on in
    // the entries' order and stays in an empty box; Esc leaves at once with an empty name,
    // else asks.
    void layoutBoxesAndKeys()
    {
        qxtest::DialogScript script;
        TF_PrintLabel_NE d;
        d.show();
        QCOMPARE(d.W_Page->text(), QStringLiteral("0"));
        for (ui::CurrencyEdit* box : {d.W_Label, d.H_Label, d.Num_Row, d.Dis_Col, d.Dis_Row}) {
            box->clear();
            box->setFocus();
            QTest::keyClicks(box, QStringLiteral("-5"));
            QCOMPARE(box->text(), QStringLiteral("5"));
        }
        d.H_Page->clear();
        d.H_Page->setFocus();
        QTest::keyClicks(d.H_Page, QStringLiteral("-1"));
        QCOMPARE(d.H_Page->text(), QStringLiteral("-1"));
        script.Answer(mrOk);
        d.W_Page->setText(QStringLiteral("1001"));
        emit d.W_Page->editingFinished();
        QCOMPARE(messages(script), QStringList{QStringLiteral("مقدار وارد شده خارج از رنچ تعيين شده مي باشد")});
        QCOMPARE(d.W_Page->text(), QStringLiteral("100"));
        script.Clear();
        d.H_Page->setText(QStringLiteral("-1"));
        emit d.H_Page->editingFinished();
        QVERIFY(script.ShownDialogs().isEmpty());

        // Enter: name, page height, page width, labels per row, row gap, ...
        d.name->setText(QStringLiteral("رول"));
        d.name->setFocus();
        const char* order[] = {"H_Page", "W_Page", "Num_Row", "Dis_Row", "Dis_Col", "H_Label", "W_Label", "T_Label", "L_Label"};
        for (const char* next : order) {
            QTest::keyClick(d.focusWidget(), Qt::Key_Return);
            QCOMPARE(d.focusWidget()->objectName(), QString::fromLatin1(next));
        }
        d.L_Label->clear();
        QTest::keyClick(d.L_Label, Qt::Key_Return);
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.L_Label));
        // The left distance goes on to the goods name's font, then its size.
        d.L_Label->setText(QStringLiteral("2"));
        script.Do([](QDialog& f) { f.accept(); });
        QTest::keyClick(d.L_Label, Qt::Key_Return);
        QCOMPARE(script.ShownDialogs().last().className, QStringLiteral("QFontDialog"));
        QVERIFY(!d.KFont->text().isEmpty() && d.KSize->text().toInt() > 0);
        QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.KSize));

        // Esc with a name asks; No stays, Yes leaves with abort.
        script.Clear();
        script.Answer(mrNo);
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(messages(script), QStringList{kLeave});
        QVERIFY(d.isVisible());
        script.Answer(mrYes);
        QTest::keyClick(&d, Qt::Key_Escape);
        QCOMPARE(d.result(), int(mrAbort));
        TF_PrintLabel_NE empty;
        empty.show();
        script.Clear();
        QTest::keyClick(&empty, Qt::Key_Escape);
        QVERIFY(script.ShownDialogs().isEmpty());
        QCOMPARE(empty.result(), int(mrAbort));
    }

    // F2 makes a layout rounded, with empty fonts NULL and their sizes 0; a name taken (in
    // its comparison form) is -3; F4 refuses a taken name and writes nothing, else changes
    // the row; F3 asks and deletes.
    void layoutsCreateChangeDelete()
    {
        const int other = layout(QStringLiteral("چهار ستونی"), 210, 4);
        qxtest::DialogScript script;
        TF_Label f;
        f.show();
        QCOMPARE(f.CurrentPage(), int(TF_Label::PageLayouts));
        auto entries = [](Entries e) {
            return [e](QDialog& dlg) {
                auto& d = static_cast<TF_PrintLabel_NE&>(dlg);
                fill(d, e);
                d.Confirm();
            };
        };
        script.Do(entries({"سه ستونی", "159", "-1", "3", "0", "2.4", "49.5", "30", "1.5", "3"})).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(messages(script), QStringList{QStringLiteral("ايجاد مدل صفحه چاپ برچسب با موفقيت انجام شد")});
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', L_WPage, L_HPage, L_ColumnNo, L_RowGap::int, L_ColumnGap::int, L_Witdh::int, L_Height::int, "
                                     "L_FTop::int, L_FLeft::int, coalesce(L_KNFont, 'null'), L_KNSize, coalesce(L_DecTFont, 'null'), L_DecBSize) "
                                     "FROM dbo.LabelPrint WHERE L_Name = 'سه ستونی'")),
                 QStringLiteral("159/-1/3/0/2/50/30/2/3/null/0/null/0"));
        QCOMPARE(f.MsLabelPrint.RecordCount(), 2);
        script.Clear();
        script.Do(entries({"سه ستوني", "159", "40", "3", "0", "2.4", "50", "30", "2", "3"})).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(messages(script), QStringList{QStringLiteral("نام انتخابي براي اين مدل قبلا استفاده شده است")});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.LabelPrint")), 2);

        // A change to the other layout's name is refused; then the change is written.
        QVERIFY(f.MsLabelPrint.Locate(u"Row_Id", other));
        QString loaded;
        script.Clear();
        script.Do([&loaded](QDialog& dlg) {
                auto& d = static_cast<TF_PrintLabel_NE&>(dlg);
                loaded = d.name->text() + u'/' + d.W_Page->text() + u'/' + d.KFont->text() + u'/' + d.FBlabel->text();
                d.name->setText(QStringLiteral("سه ستونی"));
                d.Confirm();
            })
            .Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F4);
        QCOMPARE(loaded, QStringLiteral("چهار ستونی/210/DejaVu Sans/"));
        QCOMPARE(messages(script), QStringList{QStringLiteral("نام وارد شده تکراري مي باشد")});
        QCOMPARE(text(QStringLiteral("SELECT L_Name FROM dbo.LabelPrint WHERE Row_Id = %1").arg(other)), QStringLiteral("چهار ستونی"));
        script.Clear();
        script.Do([](QDialog& dlg) {
                auto& d = static_cast<TF_PrintLabel_NE&>(dlg);
                d.name->setText(QStringLiteral("چهار ستونی باریک"));
                d.W_Label->setText(QStringLiteral("45.5"));
                d.KFont->clear();
                d.KSize->clear();
                d.Confirm();
            })
            .Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F4);
        QCOMPARE(messages(script), QStringList{QStringLiteral("اصلاح با موفقيت انجام شد")});
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', L_Name, L_Witdh::int, '[' || L_KNFont || ']', L_KNSize) FROM dbo.LabelPrint "
                                     "WHERE Row_Id = %1")
                          .arg(other)),
                 QStringLiteral("چهار ستونی باریک/46/[]/0"));
        QCOMPARE(f.MsLabelPrint.FieldByName(u"Row_Id").AsInteger(), other);

        // F3: No keeps, Yes deletes.
        script.Clear();
        script.Answer(mrNo);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(messages(script), QStringList{kAskDelete});
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.LabelPrint")), 2);
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(messages(script), (QStringList{kAskDelete, QStringLiteral("عمل حذف با موفقيت انجام شد")}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.LabelPrint WHERE Row_Id = %1").arg(other)), 0);
        QCOMPARE(f.MsLabelPrint.RecordCount(), 1);
        QVERIFY(script.Unexpected().isEmpty());
    }

    // The goods to choose are those the user may see that have a label code, less those
    // chosen; a chosen good leaves the list and comes back when its line goes; 0 labels are
    // refused; each list's filter uses its own box and stays when the lists are read again;
    // another session's lines are neither shown nor do they hide goods.
    void patternEditorLists()
    {
        auto other = std::make_unique<db::Connection>();
        qxtest::Configure(*other, w->dbs.CompanyName());
        other->Connect();
        other->Execute(QStringLiteral("INSERT INTO dbo.TmpKalaBarcode (K_Code, Barcode, Num) VALUES ('K1', '6260100200302', 9)"));

        qxtest::DialogScript script;
        TF_PatternLabel_NE ed;
        ed.show();
        QCOMPARE(ed.windowTitle(), QStringLiteral("ايجاد الگوي  چاپ باركد"));
        QVERIFY(ed.CH_Name->isChecked() && !ed.CH_DescT->isChecked() && !ed.E_DescT->isEnabled() && !ed.E_DescB->isEnabled());
        QCOMPARE(Column(ed.MsLeft, u"K_Code"), (QStringList{"K1", "K2", "K4"}));   // by name
        QCOMPARE(Column(ed.MsLeft, u"Barcode"), (QStringList{"6260100200302", "00123", "6260100200319"}));
        QCOMPARE(ed.MsRight.RecordCount(), 0);

        // 0, the number the input opens with, is refused.
        QVERIFY(ed.MsLeft.Locate(u"K_Code", QStringLiteral("K2")));
        script.Input(QStringLiteral("0")).Answer(mrOk);
        QTest::keyClick(ed.G_Left, Qt::Key_Return);
        QCOMPARE(messages(script), QStringList{QStringLiteral("مقدار وارد شده بايد بين کمترين و بيشترين مقدار اعلام شده باشد")});
        QCOMPARE(ed.LineCount(), 0);
        script.Clear();
        script.Input(QStringLiteral("12"));
        ed.B_AddKala->click();
        QCOMPARE(Column(ed.MsRight, u"K_Code"), QStringList{QStringLiteral("K2")});
        QCOMPARE(ed.MsRight.FieldByName(u"Num").AsInteger(), 12);
        QCOMPARE(ed.MsRight.FieldByName(u"Barcode").AsString(), QStringLiteral("00123"));
        QCOMPARE(Column(ed.MsLeft, u"K_Code"), (QStringList{"K1", "K4"}));
        QCOMPARE(ed.focusWidget(), static_cast<QWidget*>(ed.G_Left));
        QVERIFY(ed.MsLeft.Locate(u"K_Code", QStringLiteral("K4")));
        script.Input(QStringLiteral("100000"));
        ed.AddKala();
        QCOMPARE(ed.LineCount(), 2);

        // Filters: the left one by its box, kept through a re-read; the right one by its own.
        ed.Cx_Name1->setText(QStringLiteral("شير"));   // "ي" for "ی"
        QTest::keyClick(ed.Cx_Name1, Qt::Key_F6);
        QCOMPARE(Column(ed.MsLeft, u"K_Code"), QStringList{QStringLiteral("K1")});
        ed.Cx_NAme2->setText(QStringLiteral("نان"));
        QTest::keyClick(ed.Cx_NAme2, Qt::Key_F6);
        QCOMPARE(Column(ed.MsRight, u"K_Code"), QStringList{QStringLiteral("K4")});
        QCOMPARE(Column(ed.MsLeft, u"K_Code"), QStringList{QStringLiteral("K1")});
        QTest::keyClick(ed.Cx_NAme2, Qt::Key_F5);
        QCOMPARE(ed.MsRight.RecordCount(), 2);
        // The line goes back; the left filter still holds.
        QVERIFY(ed.MsRight.Locate(u"K_Code", QStringLiteral("K4")));
        QTest::keyClick(ed.G_Right, Qt::Key_Return);
        QCOMPARE(Column(ed.MsRight, u"K_Code"), QStringList{QStringLiteral("K2")});
        QCOMPARE(Column(ed.MsLeft, u"K_Code"), QStringList{QStringLiteral("K1")});
        QTest::keyClick(ed.Cx_Name1, Qt::Key_F5);
        QCOMPARE(Column(ed.MsLeft, u"K_Code"), (QStringList{"K1", "K4"}));
        ed.B_RemoveKala->click();
        QCOMPARE(ed.MsRight.RecordCount(), 0);
        script.Clear();
        script.Answer(mrOk);
        ed.RemoveKala();
        QCOMPARE(messages(script), QStringList{QStringLiteral("داده اي براي حذف وجود ندارد")});
        // The other session's line is still its own.
        QCOMPARE(other->Execute(QStringLiteral("SELECT count(*) FROM dbo.TmpKalaBarcode WHERE T_Session = pg_backend_pid()"))
                     .rows.first().first().toInt(),
                 1);
    }

    // The checks in their order, each with the focus on its box; then OK.
    void patternEditorChecks()
    {
        qxtest::DialogScript script;
        TF_PatternLabel_NE ed;
        ed.show();
        auto confirm = [&](const QString& message, QWidget* focus) {
            script.Clear();
            script.Answer(mrOk);
            QTest::keyClick(&ed, Qt::Key_S, Qt::ControlModifier);
            QCOMPARE(messages(script), QStringList{message});
            QCOMPARE(ed.focusWidget(), focus);
        };
        confirm(QStringLiteral("لطفا نام الگو را وارد كنيد "), ed.E_PatName);
        ed.E_PatName->setText(QStringLiteral("لبنیات"));
        ed.CH_DescT->setChecked(true);
        QVERIFY(ed.E_DescT->isEnabled());
        confirm(QStringLiteral("لطفا توضيح بالاي برچسب را وارد كنيد "), ed.E_DescT);
        ed.E_DescT->setText(QStringLiteral("حراج"));
        ed.Ch_DescB->setChecked(true);
        confirm(QStringLiteral("لطفا توضيح پائين برچسب را وارد كنيد "), ed.E_DescB);
        ed.Ch_DescB->setChecked(false);
        confirm(QStringLiteral("هيچ كالايي براي چاپ انتخاب نشده است "), ed.B_AddKala);
        // Enter walks the choices: a ticked description's box, then on.
        ed.E_PatName->setFocus();
        const QWidget* walk[] = {ed.CH_Name, ed.CH_DescT, ed.E_DescT, ed.Ch_DescB, ed.B_AddKala};
        for (const QWidget* next : walk) {
            QTest::keyClick(ed.focusWidget(), Qt::Key_Return);
            QCOMPARE(ed.focusWidget(), next);
        }
        script.Clear();
        script.Input(QStringLiteral("3"));
        ed.AddKala();
        QTest::keyClick(&ed, Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(ed.result(), int(QDialog::Accepted));
        QCOMPARE(ed.Pattern().Text(u"Pat_DescB"), QString());
    }

    // F2 saves the editor's pattern with its lines; F4 shows it again and replaces it by a
    // new one; a change whose save fails, or whose deletion fails, keeps the old pattern
    // with its lines and its id; F3 deletes it with its lines.
    void patternsSaveChangeDelete()
    {
        qxtest::DialogScript script;
        TF_Label f;
        f.show();
        QTest::mouseClick(f.I_Patterns, Qt::LeftButton);
        QCOMPARE(f.CurrentPage(), int(TF_Label::PagePatterns));
        auto makePattern = [](QDialog& dlg) {
            auto& ed = static_cast<TF_PatternLabel_NE&>(dlg);
            QCOMPARE(ed.B_Ok->text(), QStringLiteral("ثبت"));
            ed.E_PatName->setText(QStringLiteral("لبنیات"));
            ed.CH_DescT->setChecked(true);
            ed.E_DescT->setText(QStringLiteral("حراج"));
            for (const char* code : {"K1", "K2"}) {
                ed.MsLeft.Locate(u"K_Code", QString::fromLatin1(code));
                ed.AddKala();   // the number is the script's next answer
            }
            ed.Confirm();
        };
        script.Do(makePattern).Input(QStringLiteral("4")).Input(QStringLiteral("4")).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F2);
        QCOMPARE(messages(script), QStringList{QStringLiteral("عمل ثبت با موفقيت انجام شد")});
        const int first = count(QStringLiteral("SELECT Row_Id FROM dbo.H_PatternLabel"));
        QCOMPARE(text(QStringLiteral("SELECT concat_ws('/', Pat_Name, Act_Name, Act_DescT, Act_DescB, Pat_DescT, "
                                     "coalesce(Pat_DescB, 'null')) FROM dbo.H_PatternLabel")),
                 QStringLiteral("لبنیات/t/t/f/حراج/null"));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(L_KCode || ':' || L_Barcode || ':' || L_Num, ',' ORDER BY RowID) "
                                     "FROM dbo.D_PatternLabel WHERE P_Id = %1")
                          .arg(first)),
                 QStringLiteral("K1:6260100200302:4,K2:00123:4"));
        QCOMPARE(Column(f.MsPatternLines, u"L_Barcode"), (QStringList{"6260100200302", "00123"}));

        // A change that fails half way, then one whose deletion fails: the old pattern stays.
        struct Failure {
            const char* signature;
            const char* standIn;
            const char* message;
        };
        const Failure failures[] = {
            {"dbo.new_patternlabel(text,boolean,boolean,boolean,text,text)",
             "CREATE OR REPLACE FUNCTION dbo.New_PatternLabel(Pat_Name text, Act_Name boolean DEFAULT true, "
             "Act_DescT boolean DEFAULT false, Act_DescB boolean DEFAULT false, Pat_DescT text DEFAULT NULL, "
             "Pat_DescB text DEFAULT NULL) RETURNS integer LANGUAGE sql AS 'SELECT -1'",
             "عمل اصلاح با مشكل مواجه شد"},
            {"dbo.del_parrentlabel(integer)",
             "CREATE OR REPLACE FUNCTION dbo.Del_ParrentLabel(\"Row\" integer) RETURNS integer LANGUAGE sql AS 'SELECT -5'",
             "برنامه در بروزرساني برچسب مورد نظر با مشكل مواجه شده است"},
        };
        for (const Failure& fail : failures) {
            const QString kept = definition(fail.signature);
            w->year(QString::fromUtf8(fail.standIn));
            script.Clear();
            script.Do([](QDialog& dlg) {
                    auto& ed = static_cast<TF_PatternLabel_NE&>(dlg);
                    ed.E_PatName->setText(QStringLiteral("لبنیات تازه"));
                    ed.Confirm();
                })
                .Answer(mrOk);
            QTest::keyClick(&f, Qt::Key_F4);
            w->year(kept);
            QCOMPARE(messages(script), QStringList{QString::fromUtf8(fail.message)});
            QCOMPARE(text(QStringLiteral("SELECT string_agg(Row_Id || ':' || Pat_Name, ',') FROM dbo.H_PatternLabel")),
                     QStringLiteral("%1:لبنیات").arg(first));
            QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.D_PatternLabel WHERE P_Id = %1").arg(first)), 2);
        }

        // The change: loaded as saved, a line added, a new id.
        QString loaded;
        script.Clear();
        script.Do([&](QDialog& dlg) {
                auto& ed = static_cast<TF_PatternLabel_NE&>(dlg);
                loaded = ed.E_PatName->text() + u'/' + QString::number(ed.CH_Name->isChecked()) +
                         QString::number(ed.CH_DescT->isChecked()) + QString::number(ed.Ch_DescB->isChecked()) + u'/' +
                         ed.E_DescT->text() + u'/' + ed.E_DescB->text() + u'/' + Column(ed.MsRight, u"K_Code").join(u',') +
                         u'/' + Column(ed.MsLeft, u"K_Code").join(u',');
                ed.MsLeft.Locate(u"K_Code", QStringLiteral("K4"));
                ed.AddKala();
                ed.Ch_DescB->setChecked(true);
                ed.E_DescB->setText(QStringLiteral("تولید ۱۴۰۳"));
                ed.Confirm();
            })
            .Input(QStringLiteral("2"))
            .Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F4);
        QCOMPARE(loaded, QStringLiteral("لبنیات/110/حراج//K1,K2/K4"));
        QCOMPARE(messages(script), QStringList{QStringLiteral("عمل اصلاح با موفقيت انجام شد")});
        const int changed = count(QStringLiteral("SELECT Row_Id FROM dbo.H_PatternLabel"));
        QVERIFY(changed != first);
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.H_PatternLabel")), 1);
        QCOMPARE(text(QStringLiteral("SELECT string_agg(L_KCode || ':' || L_Num, ',' ORDER BY RowID) FROM dbo.D_PatternLabel")),
                 QStringLiteral("K1:4,K2:4,K4:2"));
        QCOMPARE(text(QStringLiteral("SELECT Pat_DescB FROM dbo.H_PatternLabel")), QStringLiteral("تولید ۱۴۰۳"));

        // F3: the pattern and its lines go.
        script.Clear();
        script.Answer(mrYes).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_F3);
        QCOMPARE(messages(script), (QStringList{kAskDelete, QStringLiteral("عمل حذف با موفقيت انجام شد")}));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.H_PatternLabel")) +
                     count(QStringLiteral("SELECT count(*) FROM dbo.D_PatternLabel")),
                 0);
        QCOMPARE(f.MsPatternLines.RecordCount(), 0);
        QVERIFY(script.Unexpected().isEmpty());
    }

    void labelCopies_data()
    {
        QTest::addColumn<double>("quantity");
        QTest::addColumn<int>("perRow");
        QTest::addColumn<int>("copies");
        QTest::newRow("25 on 4") << 25.0 << 4 << 7;
        QTest::newRow("3 on 4") << 3.0 << 4 << 1;
        QTest::newRow("4 on 4") << 4.0 << 4 << 1;
        QTest::newRow("8 on 4") << 8.0 << 4 << 2;
        QTest::newRow("4.5 is 4") << 4.5 << 4 << 1;
        QTest::newRow("5.5 is 6") << 5.5 << 4 << 2;
        QTest::newRow("nothing") << 0.0 << 4 << 1;
        QTest::newRow("9 on 1") << 9.0 << 1 << 9;
    }
    void labelCopies()
    {
        QFETCH(double, quantity);
        QFETCH(int, perRow);
        QFETCH(int, copies);
        QCOMPARE(LabelCopies(quantity, perRow), copies);
    }

    // A purchase invoice's labels: the only layout chosen with its labels per row; the
    // checks; each line with a label code is a job of its own, straight to the printer,
    // collated, with its copies; the line without a code is left out; the code with its
    // leading zeros printed and read back as stored; another session's run stays.
    void invoiceLabelsOneJobPerLine()
    {
        const int four = layout(QStringLiteral("چهار ستونی"), 210, 4);
        w->year(QStringLiteral("INSERT INTO dbo.H_KH (NuKH, Id_KH) VALUES (77, 770), (78, 780);"
                               "INSERT INTO dbo.D_KH (Id_KH, K_Code, K_Qty1) VALUES (770, 'K1', 25), (770, 'K3', 2), (770, 'K2', 3),"
                               " (780, 'K4', 1);"));
        auto other = std::make_unique<db::Connection>();
        qxtest::Configure(*other, w->dbs.CompanyName());
        other->Connect();
        other->Execute(QStringLiteral("INSERT INTO dbo.TmpPrintLabel (L_KCode, L_Barcode, L_Num) VALUES ('K4', '6260100200319', 2)"));

        struct Job {
            int copies;
            bool collate, dialog;
            QStringList barcodes;
        };
        QList<Job> jobs;
        FDM1->frxReport1.AfterPrint = [&jobs](const report::PrintOptions& used) {
            jobs.append({used.copies, used.collate, used.showDialog, sheetBarcodes(FDM1->frxReport1)});
        };
        qxtest::DialogScript script;
        QString opened;
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFPrintBarcode&>(dlg);
            opened = d.windowTitle() + u'|' + d.C_Model->KeyValue().toString() + u'|' + d.cx_Num->text() + u'|' +
                     QString::number(d.FactorNum);
            // The checks first.
            d.Rz_Top->setChecked(true);
            QCOMPARE(d.focusWidget(), static_cast<QWidget*>(d.Cx_Top));
            QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
            d.Cx_Top->setText(QStringLiteral("حراج"));
            d.Rz_Desc->setChecked(true);
            d.B_Print->click();
            d.Rz_Desc->setChecked(false);
            d.C_Model->setCurrentIndex(-1);
            d.Print();
            QVERIFY(d.cx_Num->text().isEmpty());
            d.C_Model->SetKeyValue(four);
            QTest::keyClick(&d, Qt::Key_P, Qt::ControlModifier);
            d.reject();
        });
        script.Answer(mrOk).Answer(mrOk).Answer(mrOk);
        PrintDocumentLabels(nullptr, 77);
        FDM1->frxReport1.AfterPrint = nullptr;
        QCOMPARE(opened, QStringLiteral("چاپ باركد|%1|4|77").arg(four));
        QCOMPARE(messages(script), (QStringList{QStringLiteral("توضيح بالاي برچسب را وارد كنيد"),
                                                QStringLiteral("توضيح پائين برچسب را وارد كنيد"),
                                                QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد")}));
        QCOMPARE(jobs.size(), 2);
        QCOMPARE(jobs[0].copies, 7);
        QCOMPARE(jobs[1].copies, 1);
        for (const Job& j : std::as_const(jobs))
            QVERIFY(j.collate && !j.dialog);
        QCOMPARE(jobs[0].barcodes, QStringList(4, QStringLiteral("EAN13:6260100200302")));
        QCOMPARE(jobs[1].barcodes, QStringList(4, QStringLiteral("C128:00123")));
        // The last job's sheet: its codes as a reader reads them, the top description.
        QTemporaryDir pictures;
        QCOMPARE(rtk::DecodedBarcodes(FDM1->frxReport1, pictures.path()), QStringList(4, QStringLiteral("00123")));
        const QString printed = rtk::Squeeze(rtk::PdfText(pdf()));
        QCOMPARE(printed.count(QStringLiteral("00123")), 4);
        QCOMPARE(printed.count(rtk::Squeeze(QStringLiteral("حراج"))), 4);
        // This session's run is the last line's row; the other session's is untouched.
        QCOMPARE(text(QStringLiteral("SELECT string_agg(L_KCode || '/' || L_Barcode || '/' || L_Num, ',' ORDER BY L_KCode) "
                                     "FROM dbo.TmpPrintLabel")),
                 QStringLiteral("K2/00123/4,K4/6260100200319/2"));

        // With two layouts none is chosen; a caller's own statement gives the lines.
        layout(QStringLiteral("تک ستونی"), 60, 1, 50, 1);
        jobs.clear();
        FDM1->frxReport1.AfterPrint = [&jobs](const report::PrintOptions& used) {
            jobs.append({used.copies, used.collate, used.showDialog, sheetBarcodes(FDM1->frxReport1)});
        };
        script.Clear();
        script.Do([&](QDialog& dlg) {
            auto& d = static_cast<TFPrintBarcode&>(dlg);
            opened = d.C_Model->HasChoice() ? QStringLiteral("chosen") : QStringLiteral("none");
            d.C_Model->SetKeyValue(four);
            d.Print();
            d.reject();
        });
        PrintDocumentLabels(nullptr, 780,
                            QStringLiteral("SELECT D.K_Code, &KalaCode AS usercode, D.K_Qty1 * 6 AS K_Qty1 FROM dbo.D_KH D "
                                           "JOIN dbo.KalaId K ON K.K_Code = D.K_Code WHERE D.Id_KH = :NuH"));
        FDM1->frxReport1.AfterPrint = nullptr;
        QCOMPARE(opened, QStringLiteral("none"));
        QCOMPARE(jobs.size(), 1);
        QCOMPARE(jobs[0].copies, 2);
        QCOMPARE(jobs[0].barcodes, QStringList(4, QStringLiteral("EAN13:6260100200319")));
        QVERIFY(script.Unexpected().isEmpty());
    }

    // Two sessions fill their label runs at once; each sheet shows its own labels only, and
    // a session's next run leaves the other's.
    void twoConnectionsPrintAtOnce()
    {
        const int four = layout(QStringLiteral("چهار ستونی"), 210, 4);
        auto other = std::make_unique<db::Connection>();
        qxtest::Configure(*other, w->dbs.CompanyName());
        other->Connect();
        const QString one = QStringLiteral("SELECT $1::text, $2::text, $3::integer");
        ReplaceLabelRun(w->co(), one, {QStringLiteral("K1"), QStringLiteral("6260100200302"), 3});
        ReplaceLabelRun(*other, one, {QStringLiteral("K2"), QStringLiteral("00123"), 2});
        TLabelModel m;
        QVERIFY(ReadLabelModel(w->co(), four, m));
        const TLabelChoices choices;
        auto sheet = [&](db::Connection& c) {
            report::Report r;
            if (!r.LoadFromFolder(AppPaths().ReportPath, QStringLiteral("LabelPrint.fr3")))
                return QStringList{r.LastError()};
            r.SetConnection(&c);
            SetLabelSheet(r, m, &choices);
            if (!r.Prepare())
                return QStringList{r.LastError()};
            return sheetBarcodes(r);
        };
        QCOMPARE(sheet(w->co()), QStringList(3, QStringLiteral("EAN13:6260100200302")));
        QCOMPARE(sheet(*other), QStringList(2, QStringLiteral("C128:00123")));
        ReplaceLabelRun(w->co(), one, {QStringLiteral("K4"), QStringLiteral("6260100200319"), 1});
        QCOMPARE(sheet(*other), QStringList(2, QStringLiteral("C128:00123")));
        QCOMPARE(sheet(w->co()), QStringList{QStringLiteral("EAN13:6260100200319")});
    }

    // The label screen's print page: its checks; a saved pattern printed with its own
    // choices; a new selection printed with the editor's, saved only on a yes; a cancelled
    // editor prints and saves nothing. The sheet's EAN-13 and Code 128 barcodes read back.
    void labelScreenPrints()
    {
        const int four = layout(QStringLiteral("چهار ستونی"), 210, 4);
        w->year(QStringLiteral("INSERT INTO dbo.H_PatternLabel (Pat_Name, Act_Name, Act_DescT, Act_DescB, Pat_DescT) "
                               "VALUES ('لبنیات', true, true, false, 'حراج');"
                               "INSERT INTO dbo.D_PatternLabel (P_Id, L_KCode, L_Barcode, L_Num) "
                               "SELECT Row_Id, 'K1', '6260100200302', 2 FROM dbo.H_PatternLabel UNION ALL "
                               "SELECT Row_Id, 'K2', '00123', 2 FROM dbo.H_PatternLabel"));
        const int pattern = count(QStringLiteral("SELECT Row_Id FROM dbo.H_PatternLabel"));
        qxtest::DialogScript script;
        TF_Label f;
        f.show();
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);   // not on the print page: nothing
        QVERIFY(script.ShownDialogs().isEmpty());
        QTest::mouseClick(f.I_Print, Qt::LeftButton);
        QVERIFY(f.Rb_New->isChecked() && !f.C_Pattern->isEnabled() && !f.C_Pattern->HasChoice() && !f.C_Model->HasChoice());
        f.Rb_Saved->setChecked(true);
        QVERIFY(f.C_Pattern->isEnabled());
        script.Answer(mrOk).Answer(mrOk);
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY(f.C_Pattern->SetKeyValue(pattern));
        f.B_Print->click();
        QCOMPARE(messages(script),
                 (QStringList{QStringLiteral("شما مي خواهيد از الگوهاي از پيش تعريف شده استفاده كنيد. لطفا نام آن را انتخاب كنيد"),
                              QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد")}));

        // The saved pattern: its lines and its choices (the name and the top description).
        QVERIFY(f.C_Model->SetKeyValue(four));
        script.Clear();
        QTest::keyClick(&f, Qt::Key_P, Qt::ControlModifier);
        QVERIFY2(messages(script).isEmpty(), qPrintable(messages(script).join(u'|')));
        report::Report& r = FDM1->frxReport1;
        QCOMPARE(r.Variable(QStringLiteral("Olgo")).toString(), QString::number(pattern));
        QCOMPARE(r.Variable(QStringLiteral("Model")).toInt(), four);
        QCOMPARE(sheetBarcodes(r), (QStringList{"EAN13:6260100200302", "EAN13:6260100200302", "C128:00123", "C128:00123"}));
        QTemporaryDir pictures;
        QCOMPARE(rtk::DecodedBarcodes(r, pictures.path()), (QStringList{"6260100200302", "6260100200302", "00123", "00123"}));
        QString printed = rtk::Squeeze(rtk::PdfText(pdf()));
        QCOMPARE(printed.count(rtk::Squeeze(QStringLiteral("حراج"))), 4);
        QCOMPARE(printed.count(rtk::Squeeze(QStringLiteral("شیر پاستوریزه"))), 2);
        QCOMPARE(printed.count(QStringLiteral("125,000")), 2);
        const QString keep = QDir(qxtest::TestOutputDir()).filePath(QStringLiteral("goods-labels.pdf"));
        QFile::remove(keep);
        QFile::copy(pdf(), keep);

        // A new selection whose editor is cancelled: nothing printed, nothing saved.
        f.Rb_New->setChecked(true);
        QFile::remove(pdf());
        script.Clear();
        script.Reject();
        f.Print();
        QVERIFY(!QFile::exists(pdf()));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.H_PatternLabel")), 1);
        QCOMPARE(count(QStringLiteral("SELECT sum(L_Num) FROM dbo.TmpPrintLabel")), 4);

        // A new selection: the editor's goods and choices; No to saving still prints.
        auto select = [](QDialog& dlg) {
            auto& ed = static_cast<TF_PatternLabel_NE&>(dlg);
            ed.E_PatName->setText(QStringLiteral("یک بار"));
            ed.CH_Name->setChecked(false);
            ed.Ch_DescB->setChecked(true);
            ed.E_DescB->setText(QStringLiteral("تولید ۱۴۰۳"));
            ed.MsLeft.Locate(u"K_Code", QStringLiteral("K4"));
            ed.AddKala();
            ed.Confirm();
        };
        script.Clear();
        script.Do(select).Input(QStringLiteral("3")).Answer(mrNo);
        f.Print();
        QCOMPARE(messages(script), QStringList{QStringLiteral("آيا مايل به ذخيره اين الگو هستيد ؟")});
        QCOMPARE(r.Variable(QStringLiteral("Olgo")).toString(), QStringLiteral("-100"));
        QCOMPARE(sheetBarcodes(r), QStringList(3, QStringLiteral("EAN13:6260100200319")));
        QCOMPARE(rtk::DecodedBarcodes(r, pictures.path()), QStringList(3, QStringLiteral("6260100200319")));
        printed = rtk::Squeeze(rtk::PdfText(pdf()));
        QCOMPARE(printed.count(rtk::Squeeze(QStringLiteral("تولید ۱۴۰۳"))), 3);
        QVERIFY(!printed.contains(rtk::Squeeze(QStringLiteral("نان تست"))));
        QVERIFY(!printed.contains(rtk::Squeeze(QStringLiteral("حراج"))));
        QCOMPARE(count(QStringLiteral("SELECT count(*) FROM dbo.H_PatternLabel")), 1);
        // Yes saves it as well.
        script.Clear();
        script.Do(select).Input(QStringLiteral("3")).Answer(mrYes).Answer(mrOk);
        f.Print();
        QCOMPARE(messages(script), (QStringList{QStringLiteral("آيا مايل به ذخيره اين الگو هستيد ؟"),
                                                QStringLiteral("عمل ثبت با موفقيت انجام شد")}));
        QCOMPARE(text(QStringLiteral("SELECT string_agg(h.Pat_Name || ':' || d.L_KCode || ':' || d.L_Num, ',') FROM dbo.H_PatternLabel h "
                                     "JOIN dbo.D_PatternLabel d ON d.P_Id = h.Row_Id WHERE h.Row_Id <> %1")
                          .arg(pattern)),
                 QStringLiteral("یک بار:K4:3"));
        QCOMPARE(sheetBarcodes(r).size(), 3);
        QVERIFY(script.Unexpected().isEmpty());

        // A template missing from the reports folder is told.
        QFile::rename(reports.filePath(QStringLiteral("LabelPrint.fr3")), reports.filePath(QStringLiteral("away.fr3")));
        f.Rb_Saved->setChecked(true);
        f.C_Pattern->SetKeyValue(pattern);
        f.C_Model->SetKeyValue(four);
        script.Clear();
        script.Answer(mrOk);
        f.Print();
        QFile::rename(reports.filePath(QStringLiteral("away.fr3")), reports.filePath(QStringLiteral("LabelPrint.fr3")));
        QCOMPARE(messages(script), QStringList{QStringLiteral("فايل گزارش در مسير گزارشات يافت نشد\r\n") + AppPaths().ReportPath +
                                               QStringLiteral("LabelPrint.fr3")});
    }

    // The main window's action and the primary-data screen's button open this screen.
    void theScreenIsRegistered()
    {
        QVERIFY(IsFormRegistered(QStringLiteral("TF_Label")));
        std::unique_ptr<QWidget> f(CreateRegisteredForm(QStringLiteral("TF_Label"), nullptr));
        QVERIFY(qobject_cast<TF_Label*>(f.get()));
        QCOMPARE(f->windowTitle(), QStringLiteral("چاپ بارکد"));
    }
};

QX_TEST_CLASS(TstGoodsLabels)
#include "tst_goods_labels.moc"
