#pragma once
// Producers: the list TFSazandeh and its dialog TFSazandeh_NE (also opened by the goods
// editor to make a producer on the spot). A producer's eight-digit code is the first eight
// digits of the barcodes made for its goods; the code of a producer that goods or models
// name cannot change. In branch mode and in an independent branch the producers come from
// the centre: F2, F3 and F4 do nothing.

#include "core/UBaseForm.h"
#include "platform/db/StoredProc.h"
#include "core/UListForm.h"
#include "core/USharedOperations.h"
#include "platform/db/Query.h"
#include "platform/widgets/Forward.h"

class TPatternBox;
class TPictureBox;

// kNewSazandeh (SZ_Name, SZ_B_Name, M_Code, sz_Pic, sz_PicType): core/USharedOperations.h.
extern const TOperation kEditSazandeh;  // SZ_Code, SZ_Name, SZ_BName, M_Code, sz_Pic, sz_PicType
extern const TOperation kDelSazandeh;   // Sz_ID

class TFSazandeh_NE : public TEditDialog {
    Q_OBJECT
public:
    explicit TFSazandeh_NE(QWidget* owner = nullptr);

    QLineEdit* EdName;
    QLineEdit* EdBName;
    QLineEdit* EdMCode;
    TPictureBox* Picture;

    // The record's SZ_Name, SZ_B_Name, M_Code, sz_Pic and sz_PicType.
    void Load(const TRecord& r) override;
    void Store(TRecord& r) const override;
    bool Validate() override;
};

class TFSazandeh : public TListForm {
    Q_OBJECT
public:
    explicit TFSazandeh(QWidget* owner = nullptr);

    db::StoredProc MsSazandeh;   // Sz_ID, M_Code, SZ_Name, SZ_B_Name, sz_Pic, sz_PicType
    QLineEdit* E_SearchCode;
    QToolButton* B_Export;
    QPushButton* B_PrintList;

    // Whether goods or models name the producer code.
    static bool ProducerInUse(const QString& code);

private:
    TPatternBox* byName_;
    TPatternBox* byCode_;
};
