#pragma once
// The source chooser's callers' contract. The chooser TFCDF lists the documents a temporary
// invoice can be filled from (issued dispatch notes and receipts not yet invoiced, kept
// temporary invoices, cancelled invoices, proformas, sales orders); it lives in drafts/,
// which builds after the invoice form that opens it. drafts/ fills the peer when it
// registers its screens; tests may put a stand-in here. Unfilled, nothing is chosen.
//
//   const auto chosen = ChooseSourceDocument(this, {.TypeCDF = TCDFType::CDF_Havaleh, .Taraf_AccCode = acc});
//   if (chosen) … chosen->NuGhabz …

#include <QString>
#include <functional>
#include <optional>

class QWidget;

// What the chooser lists.
enum class TCDFType { CDF_Havaleh, CDF_Resid, CDF_Draft, CDF_PishFactor, CDF_Sefaresh, CDF_Deleted };
// The side of the proformas listed, and the kind of the temporary and cancelled invoices.
enum class TPishType { TPF_Kharid, TPF_Forosh };
enum class TMovaghatType { TPM_Kharid, TPM_Forosh, TPM_BKH, TPM_BFO };

struct TSourceChooserOpen {
    TCDFType TypeCDF = TCDFType::CDF_Havaleh;
    QString Taraf_AccCode;            // the invoice's party account (empty: none chosen)
    TPishType TypePish = TPishType::TPF_Forosh;
    TMovaghatType TypeMovaghat = TMovaghatType::TPM_Forosh;
};

// The chosen row's fields the loaders read, and the chooser's box "delete the source after
// the invoice is issued".
struct TSourceChoice {
    // A dispatch note or receipt.
    int NuGhabz = 0;
    QString Sh_Date, ReceiverName, SenderName, note, Acc_Name;
    // A draft.
    int NuDraft = 0;
    QString Taraf_name, Taraf, V_Code, PCode_MarketMan;
    // Both.
    QString Taraf_AccCode;
    bool Chk_DelResource = false;
};

using TSourceChooserPeer = std::function<std::optional<TSourceChoice>(QWidget* owner, const TSourceChooserOpen& open)>;
TSourceChooserPeer& SourceChooserPeer();

// Shows the chooser modally: the row chosen with OK, nothing after Esc or while no chooser
// is registered.
std::optional<TSourceChoice> ChooseSourceDocument(QWidget* owner, const TSourceChooserOpen& open);
