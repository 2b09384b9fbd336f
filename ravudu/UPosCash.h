#pragma once
// A shop cash box edited ("اصلاح صندوق هاي فروشگاه"): its alias, whether payments may choose
// it and, for a bank account, the card reader it is linked to (kind of device, network or
// COM port, the device's IP or port). The reader's boxes are enabled only while the link is
// ticked; unticking clears them. The alias is required, and the port while the link is
// ticked. Only the OK button confirms: Enter in a box and Ctrl+S do nothing, Enter on a
// button presses it; Esc and the cancel button leave without asking. The dialog writes
// nothing: the options screen writes what was confirmed.

class QWidget;
class TRecord;

// Columns: Cs_Alias, Cs_IsActive (bool); for a bank account TB_IsPos2PCActive (bool),
// TB_Pos2PcKind, TB_Pos2PCPortKind (the codes of the device and the link) and
// TB_Pos2PCAddr. Loads the record, shows the dialog (the reader's frame only for a bank)
// and on OK stores the boxes back (the alias as typed): true then.
bool AskPosCash(QWidget* owner, bool bank, TRecord& cash);
