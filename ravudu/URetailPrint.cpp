/*
 * Prints one retail invoice through the data module's shared report: it picks a station printer,
 * loads that printer's template, sets the variables and then either opens the designer or prints.
 * The result is false when nothing could be chosen, loaded or printed, and exceptions derived from
 * std::exception are logged and shown here instead of reaching the caller.
 */
#include "ravudu/URetailPrint.h"

#include "core/ErrorLog.h"
#include "core/UDM1.h"
#include "core/UMessages.h"
#include "platform/report/Report.h"

#include <QFileInfo>

bool PrintRetailInvoice(int number, bool repeated, const TPosCashierContext& ctx, const QString& logForm, const QString& logText)
{
    // A printer counts only with both a name and a template that are not blank. With Printer1
    // named but lacking a template and Printer2 complete, first is false, second is true, and
    // PrintNum becomes 2.
    const bool first = !ctx.Printer1.Name.trimmed().isEmpty() && !ctx.Printer1.FileName.trimmed().isEmpty();
    const bool second = !ctx.Printer2.Name.trimmed().isEmpty() && !ctx.Printer2.FileName.trimmed().isEmpty();
    if (!FDM1 || (!first && !second))
        return false;
    const TPosPrinter& printer = first ? ctx.Printer1 : ctx.Printer2;
    try {
        const QString date = FDM1->MSConnection1.ExecuteValue(QStringLiteral("SELECT R_FDate FROM dbo.H_Ravudu WHERE R_Nu = $1"),
                                                              {number}).toString();
        // Only the template's base name is passed on: a setting of "reports/shop.a.fr3" gives
        // "shop.a", without the folder and the last extension.
        const QString file = FDM1->CreateSelectReport(QFileInfo(printer.FileName.trimmed()).completeBaseName());
        if (!FDM1->LoadReport(file))
            return false;
        report::Report& r = FDM1->frxReport1;
        r.SetVariable(QStringLiteral("Cash"), ctx.ChCode);
        r.SetVariable(QStringLiteral("Cashier"), ctx.ChrCode);
        r.SetVariable(QStringLiteral("NuRavudu"), number);
        r.SetVariable(QStringLiteral("PrintNum"), first ? 1 : 2);
        r.SetVariable(first ? QStringLiteral("Reapeted") : QStringLiteral("order"), repeated ? 1 : 0);
        // The report engine takes values, not expressions: the date goes as its Solar text.
        r.SetVariable(QStringLiteral("TDate"), date);
        // The design branch comes after the variables, so the designer opens with this invoice's
        // values, and it returns before any printing.
        if (ctx.ReportDesign) {
            FDM1->DesignerState = Type_DesignerState::DS_Edit;
            FDM1->RepGroupId = 1;
            FDM1->DesignReport();
            return true;
        }
        // The report's own settings (a file to print into) with the station's printer.
        report::PrintOptions o = r.PrintSettings();
        o.printerName = printer.Name.trimmed();
        // A quantity of 0 or less still prints one copy.
        o.copies = std::max(1, printer.Qty);
        o.showDialog = false;
        if (r.Print(o) != report::PrintResult::Printed) {
            ShowMsg(kMsgRetailPrintFailed);
            return false;
        }
        return true;
    } catch (const std::exception& e) {
        LogText(logForm, logText + ExceptionMessage(e));
        ShowMsg(kMsgRetailPrintError);
        return false;
    }
}
