#pragma once
// The weighed-item barcodes that label scales print: recognising one by the company's
// layout (Options_BAB, loaded into the session values by TFDM2::RefreshOptionBAB) and
// reading its parts. Callers apply their own goods matching (the code part is a goods'
// technical code, K_CodeFani) and their own prices and rounding.

#include "platform/db/Currency.h"

#include <QString>
#include <optional>

// A layout: positions are 1-based characters of the scanned text, a length of 0 is a part
// the barcode does not carry. ScalePerfix is the decimal text of BAB_ScalePerfix; "255"
// accepts any leading characters.
struct TScaleBarcodeLayout {
    bool IsActive = false;
    QString ScalePerfix;
    int BarLen = 0;
    int KCodeSP = 0, KCodeLen = 0;
    int WeightLen = 0;
    int IntSP = 0, IntLen = 0;
    int DecSP = 0, DecLen = 0;
    bool KPriceIsRial = false;
    int KPriceSP = 0, KPriceLen = 0;
    int DiscountPriceSP = 0, DiscountPriceLen = 0;
    int TaxPriceSP = 0, TaxPriceLen = 0;
};

// The session's layout (the BAB_* values of core/UDM2).
TScaleBarcodeLayout SessionScaleBarcodeLayout();

// The parts of a weighed-item barcode. Weight is the integer and decimal parts joined with
// "." (1 when the layout has neither); HasWeight: the layout carries a weight
// (BAB_WeightLen > 0), so the quantity grows by Weight, else by 1. UnitPrice in rials (the
// printed tomans times 10 unless the layout prints rials); HasUnitPrice false: the goods'
// own price applies. Discount and Tax are 0 when the layout has no such part.
struct TScaleBarcode {
    QString KCode;
    Currency Weight = 1;
    bool HasWeight = false;
    Currency UnitPrice;
    bool HasUnitPrice = false;
    Currency Discount;
    Currency Tax;
};

// The text is a candidate: the layout is active, the text begins with the prefix text
// (or the prefix is "255") and its length is BarLen. Nothing is trimmed.
bool IsScaleBarcodeCandidate(const QString& text, const TScaleBarcodeLayout& layout);
// The goods-code part of a candidate (empty for a text that is none).
QString GetScaleKalaCode(const QString& text, const TScaleBarcodeLayout& layout);
// A candidate read whole; nullopt for a text that is no candidate, or whose numeric parts
// are not digits (or that a part runs beyond): such a text is an ordinary goods code.
// Numbers are read with "." as the decimal point, whatever the workstation's format.
std::optional<TScaleBarcode> DecodeScaleBarcode(const QString& text, const TScaleBarcodeLayout& layout);
