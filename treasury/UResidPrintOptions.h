#pragma once
// The print settings of a receipt or payment voucher ("تنظيمات چاپ رسيد وجه"): whether the
// company header and the due-date average of the lines are printed. The voucher form asks
// them before an issue with printing; the issued voucher's editor before a print.

class QWidget;

// Shows the dialog with the given settings; true after OK, the settings then as ticked.
bool EditResidPrintOptions(QWidget* owner, bool& header, bool& raas);
