#pragma once
// The print of an issued retail invoice on its station's printer: the first printer when its
// name and template are set, else the second (PrintNum 2, "order" in place of "Reapeted");
// the template chosen through the report chooser and loaded from the reports folder (the
// missing-file text with the folder and the name); the variables Cash, Cashier, NuRavudu,
// PrintNum, Reapeted/order (1 a reprint, 0 the print after a correction) and TDate (the
// invoice's Solar date); printed on the named printer without a dialog with its
// copies, or, with the context's report-design switch, opened in the designer. The viewer's
// reprint and the print after a correction use it.

#include "ravudu/UPosCashierContext.h"

#include <QString>

inline const QString kMsgRetailAskReprint = QStringLiteral("آيا مطمئن هستيد که فاکتور انتخاب شده مجدداً چاپ شود؟");
inline const QString kMsgRetailPrintFailed = QStringLiteral("پروسه چاپ به درستي انجام نشد");
inline const QString kMsgRetailPrintError = QStringLiteral("خطا در چاپ فاکتور");

// True when a printer and template were set and the print (or the designer) ran. An error
// is written to the error log under logForm with logText (the reprint's "FRavudu_NE" and
// " Erro in Chap "; the print after a correction names "Fretail_NE" and "Erro in Chap").
bool PrintRetailInvoice(int number, bool repeated, const TPosCashierContext& ctx,
                        const QString& logForm = QStringLiteral("FRavudu_NE"),
                        const QString& logText = QStringLiteral(" Erro in Chap "));
