/*
 * Prints labels for the goods lines of one document. PrintDocumentLabels builds the dialog, has
 * OpenLayouts read the sheet layouts, hands over the document number and, if there is one, the
 * caller's line statement, then shows it modally. A choice in C_Model runs ModelChanged, which
 * puts the layout's labels per row into cx_Num, and Print refuses to start while that is empty.
 * Print reads the layout and the lines first and then makes one job per line, with the session's
 * label run and the shared report of FDM1 set anew for each line.
 */
#include "goods/labels/UPrintBarcode.h"

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "goods/labels/U_PrintLabel_NE.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"
#include "platform/widgets/Modal.h"
#include "platform/widgets/Placement.h"
#include "goods/labels/ULabelSheet.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QString kWho = QStringLiteral("FPrintBarcode");

// The lines of the purchase invoice :NuH that have a label code.
const char* const kPurchaseLines =
    "SELECT D.K_Code, &KalaCode AS usercode, D.K_Qty1 FROM dbo.D_KH D "
    "JOIN dbo.H_KH H ON H.Id_KH = D.Id_KH JOIN dbo.KalaId K ON K.K_Code = D.K_Code "
    "WHERE H.NuKH = :NuH AND btrim(COALESCE(&KalaCode, '')) <> '' ORDER BY D.RowID";

} // namespace

// One copy prints one row of perRow labels, so the result is the quantity divided by the row,
// rounded up. For 7 labels at 3 per row, 7 / 3 gives 2 and the remainder adds 1: 3 copies, 9
// labels. For 6 it is exactly 2. A quantity of zero or less still gives 1.
int LabelCopies(double quantity, int perRow)
{
    const int q = RoundHalfEven(quantity);
    // A layout with 0 columns counts as one column, which also keeps the division below from
    // dividing by zero.
    const int n = qMax(1, perRow);
    if (q <= n)
        return 1;
    return q / n + (q % n != 0 ? 1 : 0);
}

TFPrintBarcode::TFPrintBarcode(QWidget* owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("FPrintBarcode"));
    setWindowTitle(QStringLiteral("چاپ بارکد"));
    setLayoutDirection(Qt::RightToLeft);
    auto* root = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    C_Model = ui::Named(new ui::LookupBox(this), "C_Model");
    MSModelBarcode.SetConnection(&company());
    MSModelBarcode.SetStoredProcName(QStringLiteral("LabelLayoutChoices"));
    C_Model->SetListSource(&MSModelBarcode, QStringLiteral("Row_Id"), QStringLiteral("L_Name"),
                           {{QStringLiteral("L_Name"), QStringLiteral("نام مدل")}, {QStringLiteral("Row_Id"), QStringLiteral("كد مدل")}});
    form->addRow(QStringLiteral("انتخاب صفحات مدل چاپ برچسب"), C_Model);
    cx_Num = ui::Named(new QLineEdit(this), "cx_Num");
    cx_Num->setReadOnly(true);
    cx_Num->setLayoutDirection(Qt::LeftToRight);
    cx_Num->setMaximumWidth(80);
    form->addRow(QStringLiteral("تعداد چاپ :"), cx_Num);
    Rz_Name = ui::Named(new QCheckBox(QStringLiteral("نمايش نام و قيمت كالا"), this), "Rz_Name");
    Rz_Name->setChecked(true);
    form->addRow(Rz_Name);
    Rz_Top = ui::Named(new QCheckBox(QStringLiteral("نمايش توضيج بالاي برچسب"), this), "Rz_Top");
    Cx_Top = ui::Named(new QLineEdit(this), "Cx_Top");
    Cx_Top->setEnabled(false);
    form->addRow(Rz_Top, Cx_Top);
    Rz_Desc = ui::Named(new QCheckBox(QStringLiteral("نمايش توضيح پائين برچسب"), this), "Rz_Desc");
    cx_Desc = ui::Named(new QLineEdit(this), "cx_Desc");
    cx_Desc->setEnabled(false);
    form->addRow(Rz_Desc, cx_Desc);
    root->addLayout(form);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    B_Print = ui::Named(new QPushButton(QStringLiteral("چاپ      Ctrl+P"), this), "B_Print");
    B_Cancel = ui::Named(new QPushButton(QStringLiteral("انصراف       Esc"), this), "B_Cancel");
    // Push buttons in a QDialog are auto-default unless told otherwise, so Enter in one of the
    // text fields could press B_Print and start printing.
    B_Print->setAutoDefault(false);
    B_Cancel->setAutoDefault(false);
    buttons->addWidget(B_Print);
    buttons->addWidget(B_Cancel);
    root->addLayout(buttons);
    setMinimumWidth(440);

    MSDetail.SetConnection(&company());
    MSDetail.SetSQL(QString::fromLatin1(kPurchaseLines));

    connect(C_Model, &QComboBox::currentIndexChanged, this, &TFPrintBarcode::ModelChanged);
    // Ties a description field to its check box. Unticking disables the field but keeps its text,
    // so ticking again brings it back. The inner lambda copies both pointers because it outlives
    // this call.
    auto description = [this](QCheckBox* box, QLineEdit* text) {
        connect(box, &QCheckBox::toggled, this, [box, text] {
            text->setEnabled(box->isChecked());
            if (box->isChecked())
                text->setFocus();
        });
    };
    description(Rz_Top, Cx_Top);
    description(Rz_Desc, cx_Desc);
    connect(B_Print, &QPushButton::clicked, this, &TFPrintBarcode::Print);
    connect(B_Cancel, &QPushButton::clicked, this, &QDialog::reject);
    C_Model->installEventFilter(this);
}

void TFPrintBarcode::OpenLayouts()
{
    TryDatabase(kWho, {}, [this] {
        MSModelBarcode.Close();
        MSModelBarcode.Open();
        C_Model->Reload();
    });
}

// Works only before Print, which fills in the macro &KalaCode and the parameter :NuH on whatever
// statement is set here.
void TFPrintBarcode::SetDetailStatement(const QString& sql)
{
    MSDetail.Close();
    MSDetail.SetSQL(sql);
}

void TFPrintBarcode::ModelChanged()
{
    // The count is the layout's labels per row, and never above it.
    if (C_Model->HasChoice() && MSModelBarcode.Active() && MSModelBarcode.Locate(u"Row_Id", C_Model->KeyValue()))
        cx_Num->setText(QString::number(qMax(1, MSModelBarcode.FieldByName(u"L_ColumnNo").AsInteger())));
    else
        cx_Num->clear();
}

void TFPrintBarcode::Print()
{
    auto refuse = [](QWidget* box, const QString& text) {
        ShowMsg(text);
        box->setFocus();
    };
    if (Rz_Top->isChecked() && Cx_Top->text().trimmed().isEmpty())
        return refuse(Cx_Top, QStringLiteral("توضيح بالاي برچسب را وارد كنيد"));
    if (Rz_Desc->isChecked() && cx_Desc->text().trimmed().isEmpty())
        return refuse(cx_Desc, QStringLiteral("توضيح پائين برچسب را وارد كنيد"));
    // The layout is checked before the count because cx_Num is read only: it can be filled only by
    // choosing a layout.
    if (!C_Model->HasChoice())
        return refuse(C_Model, QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد"));
    if (cx_Num->text().trimmed().isEmpty())
        return refuse(cx_Num, QStringLiteral("تعداد چاپ را وارد كنيد"));
    const int count = cx_Num->text().toInt();

    TLabelModel layout;
    bool found = false;
    struct Line {
        QString code, label;
        double quantity;
    };
    QList<Line> lines;
    // Everything the jobs need is read in one go, and the lines are copied into a list, so the
    // print loop does not depend on the cursor of MSDetail. If the reading fails, nothing is
    // printed.
    if (!TryDatabase(kWho, {}, [&] {
            found = ReadLabelModel(company(), C_Model->KeyValue().toInt(), layout);
            const QString field = LabelCodeField(company());
            MSDetail.Close();
            // A column name cannot be a bound parameter, so it goes in as a macro, quoted as an
            // identifier. The prefix is why every line statement must call the goods table K.
            MSDetail.SetMacro(u"KalaCode", db::SqlText("K.") + db::SqlText::Identifier(field));
            MSDetail.ParamByName(u"NuH").SetAsInteger(FactorNum);
            MSDetail.Open();
            for (MSDetail.First(); !MSDetail.Eof(); MSDetail.Next())
                lines.append({MSDetail.FieldByName(u"K_Code").AsString(), MSDetail.FieldByName(u"usercode").AsString(),
                              MSDetail.FieldByName(u"K_Qty1").AsFloat()});
        }))
        return;
    // The layout list may be older than the table: a layout deleted since OpenLayouts ran is
    // noticed here.
    if (!found)
        return refuse(C_Model, QStringLiteral("لطفا مدل صفحه چاپ باركد را انتخاب كنيد"));

    // Filled by position, so the order must stay that of the fields of TLabelChoices: three flags,
    // then the top and bottom texts.
    const TLabelChoices choices{Rz_Name->isChecked(), Rz_Top->isChecked(), Rz_Desc->isChecked(), Cx_Top->text(),
                                cx_Desc->text()};
    QString printer;
    int storedCopies = 1, mode = 0, onSheet = 0;
    FDM1->ReadPrintSettings(printer, storedCopies, mode, onSheet);
    report::Report& r = FDM1->frxReport1;
    // A failed write of the run ends the whole loop, while a report that does not load or print
    // costs only its own line; the jobs already sent stay printed.
    for (const Line& line : std::as_const(lines)) {
        // Each line is a print job of its own: the session's run is this line's row.
        if (!TryDatabase(kWho, kMsgInsertFailed, [&] {
                ReplaceLabelRun(company(), QStringLiteral("SELECT $1::text, $2::text, $3::integer"),
                                {line.code, line.label, count});
            }))
            return;
        // Loaded again for each line, so that SetLabelSheet starts from the template and not from
        // the sheet laid out for the line before.
        if (!FDM1->LoadReport(QStringLiteral("LabelPrint.fr3")))
            continue;
        SetLabelSheet(r, layout, &choices);
        report::PrintOptions o = r.PrintSettings();
        // A printer name set in FDM1 goes before the one from the stored settings.
        o.printerName = FDM1->PrinterName.isEmpty() ? printer : FDM1->PrinterName;
        o.printMode = mode;
        o.onSheet = onSheet;
        // The copies come from the line's quantity and not from the stored number of copies.
        o.copies = LabelCopies(line.quantity, count);
        o.collate = true;
        o.showDialog = false;
        if (r.Print(o) != report::PrintResult::Printed)
            ShowMsg(QStringLiteral("پروسه چاپ به درستي انجام نشد"));
    }
}

void TFPrintBarcode::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    if (e->key() == Qt::Key_P && (e->modifiers() & Qt::ControlModifier)) {
        Print();
        return;
    }
    QDialog::keyPressEvent(e);
}

// Enter on C_Model without a choice opens its list and is consumed here; with a choice the key
// takes its normal way.
bool TFPrintBarcode::eventFilter(QObject* o, QEvent* e)
{
    if (o == C_Model && e->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(e)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !C_Model->HasChoice()) {
            C_Model->DropDown();
            return true;
        }
    }
    return QDialog::eventFilter(o, e);
}

void PrintDocumentLabels(QWidget* owner, qint32 number, const QString& lineStatement)
{
    TFPrintBarcode dlg(owner ? owner : ui::MainWindow());
    dlg.setWindowTitle(QStringLiteral("چاپ باركد"));
    dlg.OpenLayouts();
    if (!lineStatement.isEmpty())
        dlg.SetDetailStatement(lineStatement);
    dlg.FactorNum = number;
    // Opening the set leaves it on its first row, so with one record this reads the only layout's
    // key. Choosing it changes the index of C_Model, which fills cx_Num through ModelChanged.
    if (dlg.MSModelBarcode.Active() && dlg.MSModelBarcode.RecordCount() == 1)
        dlg.C_Model->SetKeyValue(dlg.MSModelBarcode.FieldByName(u"Row_Id").AsInteger());
    ui::CentreInWorkArea(&dlg);
    ui::ExecModal(dlg);
}
