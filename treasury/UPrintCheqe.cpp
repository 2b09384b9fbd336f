/*
 * Asks for a print layout of the cheque's bank account and the payee's text, then fills the cheque
 * report and shows it. PrintPaidCheque drives the whole run: the dialog's constructor loads the
 * layouts, the edit writes the choices into a small record, and that record feeds the report's
 * layout query and its payee memo. The report object is the shared one of FDM1, so the template is
 * loaded first and only then given its SQL, parameters and texts. Cancelling the dialog or failing
 * to load the template ends the run with false.
 */
#include "treasury/UPrintCheqe.h"

#include "core/UDM1.h"
#include "core/UGlobals.h"
#include "core/UMessages.h"
#include "core/UOperation.h"
#include "core/URecord.h"
#include "core/UTextUtils.h"
#include "platform/report/Report.h"
#include "platform/widgets/Boxes.h"

#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

TFChapCheqe::TFChapCheqe(QWidget* owner, const QString& bankAccount) : TEditDialog(owner), MSModel(&FDM1->MSConnection1)
{
    setObjectName(QStringLiteral("FChapCheqe"));
    setWindowTitle(QStringLiteral("چاپ چک"));
    // The layouts are reached through the bank whose B_Acc_Code equals the account, so an account
    // no bank has gives an empty list.
    MSModel.SetSQL(QStringLiteral("SELECT c.CId, c.C_Name FROM dbo.H_CheqeChap c JOIN dbo.Bank b ON b.B_Code = c.B_Code "
                                  "WHERE b.B_Acc_Code = :B_Acc_Code ORDER BY c.C_Name"));
    AddRow({}, new QLabel(QStringLiteral("براي چاپ ، چك را در اين جهت در پرينتر قرار دهيد "), this), true);
    AddRow({}, new QLabel(QStringLiteral("انتخاب مربوط به چاپ چک"), this), true);
    L_Cheqe = ui::Named(new ui::LookupBox(this), "L_Cheqe");
    L_Cheqe->SetListSource(&MSModel, QStringLiteral("CId"), QStringLiteral("C_Name"),
                           {{QStringLiteral("C_Name"), QStringLiteral("نام مدل چاپي")}, {QStringLiteral("CId"), QStringLiteral("كد مدل چاپي")}});
    L_Cheqe->setMinimumWidth(fontMetrics().averageCharWidth() * 36);
    Row(QStringLiteral("مدل چاپي دسته چک :"), QStringLiteral("CId"), L_Cheqe, TFieldKind::Choice);
    CheqeDesc = ui::Named(new QLineEdit(this), "CheqeDesc");
    CheqeDesc->setMaxLength(254);
    Row(QStringLiteral("توضيـــــحات وجه چک :"), QStringLiteral("CheqeDesc"), CheqeDesc, TFieldKind::Text);
    B_Ok->setText(QStringLiteral("چاپ     Ctrl+P"));
    SetFirstBox(L_Cheqe);
    TryDatabase(objectName(), {}, [&] {
        MSModel.ParamByName(u"B_Acc_Code").SetAsString(bankAccount.trimmed());
        MSModel.Open();
    });
    // The list source was attached while the query was still closed, so the box is filled here,
    // once the rows are there.
    L_Cheqe->Reload();
}

// Ctrl+P prints, as the button says; Ctrl+S as in every edit dialog.
void TFChapCheqe::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_P && (e->modifiers() & Qt::ControlModifier)) {
        Confirm();
        return;
    }
    TEditDialog::keyPressEvent(e);
}

// Only the layout is demanded. An empty payee text passes, because PrintPaidCheque then prints the
// party's name.
bool TFChapCheqe::Validate()
{
    if (!L_Cheqe->HasChoice())
        return Refuse(L_Cheqe, kMsgChequeLayoutNotChosen);
    return true;
}

bool PrintPaidCheque(QWidget* owner, const TPaidChequePrint& cheque)
{
    TFChapCheqe f(owner, cheque.bankAccount);
    TRecord r{{QStringLiteral("CId"), QVariant()},
              {QStringLiteral("CheqeDesc"), cheque.payee.trimmed().isEmpty() ? cheque.party.trimmed() : cheque.payee.trimmed()}};
    // A bank with one layout has it chosen.
    if (f.MSModel.Active() && f.MSModel.RecordCount() == 1) {
        f.MSModel.First();
        r.Set(QStringLiteral("CId"), f.MSModel.FieldByName(u"CId").AsInteger());
    }
    if (!f.Edit(r))
        return false;
    // Looked up after the dialog, so a cancelled print never complains about the template.
    if (!QFile::exists(AppPaths().ReportPath + kChequeTemplate)) {
        ShowMsg(kMsgChequeTemplateMissing + AppPaths().ReportPath + kChequeTemplate);
        return false;
    }
    if (!FDM1->LoadReport(kChequeTemplate))
        return false;
    report::Report& rep = FDM1->frxReport1;
    // Either table hands the template the same field names: the issued line's Id_Vajh is renamed
    // V_Id, the temporary line has V_Id already.
    const QString table = cheque.temporary ? QStringLiteral("dbo.TmpDVajh") : QStringLiteral("dbo.D_Vajh");
    const QString idColumn = cheque.temporary ? QStringLiteral("V_Id") : QStringLiteral("Id_Vajh AS V_Id");
    rep.SetDataSetSQL(QStringLiteral("SDACCheqe"),
                      QStringLiteral("SELECT V_SysNo, V_Price, V_Date, dbo.pdate(V_Date) AS V_ShDate, dbo.SayFarsi(V_Price) AS DPrice, %1 "
                                     "FROM %2 WHERE (V_SysNo = CAST(:VID AS bigint))")
                          .arg(idColumn, table));
    TryDatabase(f.objectName(), {}, [&] {
        // The line number goes as text and the statement casts it to bigint.
        rep.Params(QStringLiteral("SDACCheqe")).ByName(u"VID").SetAsString(QString::number(cheque.sysNo));
        rep.Params(QStringLiteral("SDACQuery1")).ByName(u"CID").SetAsString(r.Value(u"CId").toString());
    });
    rep.SetObjectText(QStringLiteral("DDate"), FarsiDateToWords(cheque.due));
    // The user may have emptied the proposed text, so the fallback to the party's name is applied
    // again here.
    const QString payee = r.Value(u"CheqeDesc").toString().trimmed();
    rep.SetObjectText(QStringLiteral("Vajh"), payee.isEmpty() ? cheque.party.trimmed() : payee);
    FDM1->ShowMyReport(false, false);
    return true;
}
