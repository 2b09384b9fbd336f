#!/usr/bin/env python3
"""Moves the readers and writers of the program-wide values onto their objects.

The company options, the program's folders, the installation's values and the session's
values were separate globals; each is now one object read through a const accessor
(CompanyOptions(), AppPaths(), Installation(), Session()) and set through one call. Run
from a tree's root: `python3 scripts/rename-globals.py [folder ...]` (default: the whole tree). It rewrites

    TaxIsActive                  ->  CompanyOptions().TaxIsActive
    ReportPath = folder;         ->  SetAppPath(&TAppPaths::ReportPath, folder);

and leaves alone comments, string literals, members and qualified names (`x.Name`,
`p->Name`, `T::Name`), calls (`Name(`), and every name in a file (and its sibling files of
the same stem) that declares a variable, parameter or member of that name itself. It is
idempotent: rewritten names are qualified and so not met again. What it cannot rewrite
(compound assignments, increments) it lists; the compiler refuses those, as it refuses any
write through the read accessor.
"""
import os
import re
import sys

GROUPS = [
    ("CompanyOptions()", "SetCompanyOption", "TCompanyOptions", """
        P_ShowPrintOption P_PrinterOutPut Co_HeaderV Co_VoskLogoV Co_HBandHeight ReportEngineKind P_WithR2
        KindOfKalaTakhfif DefaultKalaTakhfif KindOfSearchKala SysActionOnRepeatKala SearchKalaForm Def_G_Code
        Def_A_Code Profit_Label_Name TimeToLock PriceStatusOfP2toP1 Fo_DefPriceList Fo_DefKindKalaPrice
        Fo_DefValueKalaPrice Kh_DefKindKalaPrice Sanad_DefSort CalcMandeInSelectTaraf ShowAutoUpdateOnStart
        TaxSys_ActiveMemID TaxSys_AutoSendAfterInvoice TaxSys_AutoSendWithAlarm DbVersionText Accountingkind
        TaxIsActive CalcProfitOnFO SaveEachActionAtSelfSanad DoCheckMifareDevice Arzesh_Kind BaseOfCalcKalaArzesh
        CalcCostOnZeroKala ViewRep_Date_Kind AutoFixSanad BackupDefaultPath LastAutoBackDate F_Fo_AutoSend
        F_Bkh_AutoSend D_Vajh_AutoSend P_Vajh_AutoSend F_Ravudu_AutoSend F_Store_AutoSend GCard_ChargeAutoSend
        GCard_FractionAutoSend F_RavuduPoint_AutoSend F_StorePoint_AutoSend G_UserName G_PhoneNum GetWayName
        ws_KalaHeight ws_KalaWidth FirstSanadNum LastSanadNum_P LastSanadNum_T RPBarcode_AlertOnMojodi
        RPBarcode_AlertOnPrice RP_SingleErrorOnNotFindBarcode DoRepGActionCharge DoRepGActionFraction
        GActionChargeNuPrint GActionFractionNuPrint F_Fo_Color F_Fo_GridColor F_Bfo_Color F_Bfo_GridColor
        F_Kh_Color F_Kh_GridColor F_Bkh_Color F_Bkh_GridColor PriceList_Def RepAccount_BdateKind
        RepFinance_BdateKind RepInventory_BdateKind RepBuySale_BdateKind RepAccount_DayAgo RepFinance_DayAgo
        RepInventory_DayAgo RepBuySale_DayAgo ActionOnIllegalCreadit VisUserIsActive VGuysDef VKalaDef VAccDef
        VAnbarDef VBankDef VSandoghDef VHazinehDef VDaramadDef VDefAvarez VDefTax LvlLen1 LvlLen2 LvlLen3
        LvlLen4 LvlLen5 AccCode_Sarmayeh MifareDKind MifarePort MifareBaudRate MifareAddress MifareReaderOk
        Acc_Bedeh Acc_Bestan Acc_Hazine Acc_Bank_Jary Acc_Bank_Inflow Acc_Bank_Hazineh Acc_Sandogh Acc_AsnadDaryafty Acc_AsnadPardakhty
        Acc_Daramad Acc_HoghooghPardakti AlertOnEtebar AlertOnRepeririveCheqe AlertOnNegativeChash AlertOnNegativeBank TaskReminderIsActive CanRepeatBNCheqe BAB_IsActive
        BAB_HaveDiscountPrice BAB_HaveTaxPrice BAB_WeightHaveDecimalChar BAB_KPriceIsRial BAB_HaveSumPrice BAB_BarLen BAB_KCodeLen BAB_KCodeSP BAB_WeightLen
        BAB_WeightSP BAB_IntLen BAB_IntSP BAB_DecLen BAB_DecSP BAB_WeightDecimalPoint BAB_KPriceLen BAB_KPriceSP BAB_SumPriceLen
        BAB_SumPriceSP BAB_DiscountPriceLen BAB_DiscountPriceSP BAB_TaxPriceLen BAB_TaxPriceSP BAB_ScalePerfix BABT_IsActive BABT_BarLen BABT_ReceiptLen
        BABT_NuFactorLen BABT_BoothNuLen BABT_DeviceNuLen BABT_ReceiptSP BABT_NuFactorSP BABT_BoothNuSP BABT_DeviceNuSP Send_PGatewayLink PGetWayWithKala
        PGetWayActiveID PayLinkName PayLinkUserName"""),
    ("RetailOptions()", "SetRetailOption", "TRetailOptions", """
        SC_DefCode A_DefCode S_DefCode CH_DefCode ActOnRepeatBarcode CalcTaxIsEnable IsMessengerActiveInRavudu IsMarketManActiveInRavudu
        CSA_SCode PrinterOutput Fp1_PrinterName Fp2_PrinterName Fp3_PrinterName Fp1_FileName Fp2_FileName Fp3_FileName
        Fp1_NuOfPrint Fp2_NuOfPrint Fp3_NuOfPrint IsVisibleTouchOnRavudu R_ActionOnIllegalCreadit MahakPort IRKishSerialNu IRKishAcceptorID
        IRKishTerminalID"""),
    ("AppPaths()", "SetAppPath", "TAppPaths", """
        AppPath AutoBackPath TmpPath TifPath RepositoryPath TransferPath ReportPath"""),
    ("Installation()", "SetInstallationValue", "TInstallation", """
        AppExeName ScreenWidth ScreenHeight StdFormWidth StdFormHeight ApplicationTitle LastRunDate
        LastManualBackupDate ShowTutorialOnStart SqlServerVersion KalaPropCaption1 KalaPropCaption2
        KalaPropCaption3 KalaPropCaption4 KalaPropCaption5 InstallRole BranchRole BranchMode BusinessKind"""),
    ("Session()", "SetSessionValue", "TSession", """
        UserCode CurrentUserCode UserSpid UserFamily MaxValueToConfirm VisGuys VisKala VisAcc VisAnbar VisBank
        VisSandogh VisHazineh VisDaramad UserLoginName UserLoginPassword"""),
]

# The objects' own files: they hold the fields, not readers.
OWN_FILES = {
    "core/UCompanyOptions.h", "core/UCompanyOptions.cpp", "core/UGlobals.h", "core/UGlobals.cpp",
    "core/USession.h", "core/USession.cpp", "core/UDM_Ravudu.h", "core/UDM_Ravudu.cpp",
}
EXTENSIONS = (".cpp", ".h", ".hpp", ".inc", ".cc")
SKIP_DIRS = {".git", "node_modules"}

NAME_OF = {}
for reader, setter, struct, names in GROUPS:
    for n in names.split():
        NAME_OF[n] = (reader, setter, struct)
NAMES = sorted(NAME_OF, key=len, reverse=True)
NAME_ALT = "|".join(NAMES)

KEYWORDS = {
    "return", "case", "else", "do", "goto", "throw", "co_return", "co_yield", "co_await", "sizeof", "typeid",
    "delete", "new", "not", "and", "or", "emit", "Q_EMIT", "decltype", "alignof", "noexcept", "static_assert",
}

# A use: not a member, not qualified, not a call.
USE = re.compile(r"(?<![\w.:$])(?<!->)(?<!::)\b(" + NAME_ALT + r")\b(?!\s*\()")
# A declaration of the name by the file itself: a type word (or template, pointer,
# reference) right before it on the same line.
DECL = re.compile(r"\b(\w+)(?:<[^;(){}\n]*>)?(?:[*&]+[ \t]*|[ \t]+)(" + NAME_ALT + r")\b(?!\s*\()")
DECL_AFTER_TEMPLATE = re.compile(r"\w>(?:[*&]+[ \t]*|[ \t]+)(" + NAME_ALT + r")\b(?!\s*\()")


def mask(text):
    """The text with comments, string and character literals blanked (same length)."""
    out = []
    i, n = 0, len(text)
    while i < n:
        c = text[i]
        if text.startswith("//", i):
            j = text.find("\n", i)
            j = n if j < 0 else j
            out.append(" " * (j - i))
            i = j
        elif text.startswith("/*", i):
            j = text.find("*/", i + 2)
            j = n if j < 0 else j + 2
            out.append(re.sub(r"[^\n]", " ", text[i:j]))
            i = j
        elif c == '"' and re.search(r'\bR$', text[max(0, i - 3):i]):
            m = re.match(r'"([^(\s]*)\(', text[i:])
            if m:
                end = text.find(")" + m.group(1) + '"', i)
                j = n if end < 0 else end + len(m.group(1)) + 2
                out.append(" " + re.sub(r"[^\n]", " ", text[i + 1:j - 1]) + " ")
                i = j
                continue
            out.append(c)
            i += 1
        elif c in "\"'":
            if c == "'" and re.search(r"\b\d[0-9A-Fa-fxXbB']*$", text[max(0, i - 40):i]) and i + 1 < n and text[i + 1].isalnum():
                out.append(c)  # a digit separator: 1'000
                i += 1
                continue
            j = i + 1
            while j < n and text[j] != c and text[j] != "\n":
                j += 2 if text[j] == "\\" else 1
            j = min(j + 1, n)
            out.append(c + " " * (j - i - 2) + (c if j - i >= 2 else ""))
            i = j
        else:
            out.append(c)
            i += 1
    return "".join(out)


NAMED = re.compile(r"\s*[*&]*\s*(\w+)\s*(?:=|\{|\[|$)")


def declarators(masked, pos):
    """The names declared after the first of a declaration (int a = 1, b, *c;) from pos on."""
    names = []
    depth = 0
    piece_start = None
    for k in range(pos, min(len(masked), pos + 2000)):
        ch = masked[k]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                break
            depth -= 1
        elif depth == 0 and ch == ";":
            break
        elif depth == 0 and ch == ",":
            if piece_start is not None:
                m = NAMED.match(masked[piece_start:k])
                if m:
                    names.append(m.group(1))
            piece_start = k + 1
    if piece_start is not None:
        m = NAMED.match(masked[piece_start:k])
        if m:
            names.append(m.group(1))
    return names


def declared_names(masked):
    found = set()
    for m in DECL.finditer(masked):
        if m.group(1) not in KEYWORDS:
            found.add(m.group(2))
            found.update(n for n in declarators(masked, m.end()) if n in NAME_OF)
    # A name later in a list whose first declarator is another name: QString a, Name;
    for m in re.finditer(r"\b(\w+)(?:<[^;(){}\n]*>)?(?:[*&]+[ \t]*|[ \t]+)([A-Za-z_]\w*)\s*(?:=[^;,(){}]*)?,", masked):
        if m.group(1) not in KEYWORDS and m.group(2) not in KEYWORDS:
            found.update(n for n in declarators(masked, m.end() - 1) if n in NAME_OF)
    for m in DECL_AFTER_TEMPLATE.finditer(masked):
        found.add(m.group(1))
    return found


def statement_start(masked, pos):
    """Whether pos begins a statement (after ; { } ) else or a label)."""
    j = pos - 1
    while j >= 0 and masked[j] in " \t\r\n":
        j -= 1
    if j < 0:
        return True
    if masked[j] in ";{})":
        return True
    if masked[j] == ":" and (j == 0 or masked[j - 1] != ":"):
        return True
    return masked[max(0, j - 3):j + 1] == "else" and (j < 4 or not (masked[j - 4].isalnum() or masked[j - 4] == "_"))


def expression_end(masked, pos):
    """The end of an assigned expression starting at pos: the ; or , at depth 0 (or None)."""
    depth = 0
    for k in range(pos, len(masked)):
        ch = masked[k]
        if ch in "([{":
            depth += 1
        elif ch in ")]}":
            if depth == 0:
                return None
            depth -= 1
        elif ch in ";," and depth == 0:
            return k
    return None


READERS = {reader: struct for reader, _, struct, _ in GROUPS}
KEPT_ARG = re.compile(r"([({]\s*)(?:(CompanyOptions|RetailOptions|AppPaths|Installation|Session)\(\)\.)?(" + NAME_ALT + r")\b(\s*[)}])")


def rewrite_kept(text, skip):
    """A keeper of a value (qxtest::Kept<T> k(Name)) keeps the object's field instead:
    Kept<T> k(&TObject::Name)."""
    masked = mask(text)
    edits = []
    for m in re.finditer(r"\bKept<", masked):
        end = masked.find(";", m.end())
        if end < 0:
            continue
        for a in KEPT_ARG.finditer(masked, m.end(), end):
            name = a.group(3)
            reader, _, struct = NAME_OF[name]
            if name in skip and not a.group(2):
                continue
            if a.group(2) and a.group(2) + "()" != reader:
                continue
            edits.append((a.start(), a.end(), a.group(1) + "&%s::%s" % (struct, name) + a.group(4)))
    # keepers that are members, made in a constructor's list: reports_(Name)
    members = set(re.findall(r"\bKept<[^;]*?>\s*>?\s*(\w+)\s*;", masked))
    for member in members:
        for a in re.finditer(r"\b" + member + r"\s*" + KEPT_ARG.pattern, masked):
            name = a.group(3)
            reader, _, struct = NAME_OF[name]
            if (name in skip and not a.group(2)) or (a.group(2) and a.group(2) + "()" != reader):
                continue
            start = a.start() + a.group(0).index(a.group(1))
            edits.append((start, a.end(), a.group(1) + "&%s::%s" % (struct, name) + a.group(4)))
    for s, e, r in sorted(set(edits), reverse=True):
        text = text[:s] + r + text[e:]
    return text


# A value that can be written more than once: a literal or a plain name.
SIMPLE = r'QStringLiteral\("[^"]*"\)|QString\(\)|u?"[^"]*"|-?\d+(\.\d+)?|true|false|nullptr|[A-Za-z_]\w*'


def block_statement(masked, pos):
    """Whether pos begins a statement of its own line inside a block (not the body of an if)."""
    line_start = masked.rfind("\n", 0, pos) + 1
    if masked[line_start:pos].strip():
        return False
    j = line_start - 1
    while j >= 0 and masked[j] in " \t\r\n":
        j -= 1
    return j < 0 or masked[j] in ";{}"


CHAIN = re.compile(r"\s*(" + NAME_ALT + r")\s*=(?!=)")


def rewrite(text, skip, notes=None, base_line=0):
    text = rewrite_kept(text, skip)
    masked = mask(text)
    notes = [] if notes is None else notes
    out = []
    last = 0
    comma_statement = -1  # where a statement of comma-separated writes goes on (A = 1, B = 2;)
    comma_block = False
    comma_indent = ""
    for m in USE.finditer(masked):
        if m.start() < last:
            continue  # inside a write already rewritten
        name = m.group(1)
        if name in skip:
            continue
        reader, setter, struct = NAME_OF[name]
        after = masked[m.end():]
        assign = re.match(r"\s*=(?!=)", after)
        continues = comma_statement >= 0 and not masked[comma_statement:m.start()].strip()
        if assign and (statement_start(masked, m.start()) or continues):
            e0 = m.end() + assign.end()
            e1 = expression_end(masked, e0)
            if e1 is not None:
                if continues:
                    # the comma before this write becomes a statement's end inside a block
                    if comma_block:
                        out.append(";\n" + comma_indent)
                        last = m.start()
                else:
                    comma_block = block_statement(masked, m.start())
                    comma_indent = text[text.rfind("\n", 0, m.start()) + 1:m.start()]
                # A = B = value;  ->  Set(&T::B, value), Set(&T::A, T().B);
                chain = [name]
                while True:
                    c = CHAIN.match(masked, e0)
                    if not c or c.group(1) in skip:
                        break
                    chain.append(c.group(1))
                    e0 = c.end()
                line = base_line + text.count("\n", 0, m.start())
                value, _ = rewrite(text[e0:e1], skip, notes, line)
                parts = []
                for k, n in enumerate(reversed(chain)):
                    prev = chain[len(chain) - k]  if k else None
                    v = value.strip() if k == 0 else "%s.%s" % (NAME_OF[prev][0], prev)
                    parts.append("%s(&%s::%s, %s)" % (NAME_OF[n][1], NAME_OF[n][2], n, v))
                out.append(text[last:m.start()])
                if len(chain) > 1 and re.fullmatch(SIMPLE, value.strip()) and block_statement(masked, m.start()):
                    # one statement each, the value repeated (it is a constant)
                    indent = text[text.rfind("\n", 0, m.start()) + 1:m.start()]
                    parts = ["%s(&%s::%s, %s)" % (NAME_OF[n][1], NAME_OF[n][2], n, value.strip()) for n in chain]
                    out.append((";\n" + indent).join(parts))
                else:
                    out.append(", ".join(parts))
                last = e1
                comma_statement = e1 + 1 if masked[e1] == "," else -1
                continue
        clear = re.match(r"\s*\.\s*clear\s*\(\s*\)\s*;", after)
        if clear and statement_start(masked, m.start()):
            out.append(text[last:m.start()])
            out.append("%s(&%s::%s, {})" % (setter, struct, name))
            last = m.end() + clear.end() - 1
            continue
        if re.match(r"\s*(\+=|-=|\*=|/=|\|=|&=|\^=|<<=|>>=|\+\+|--)", after) or re.search(r"(\+\+|--)\s*$", masked[max(0, m.start() - 4):m.start()]):
            line = base_line + text.count("\n", 0, m.start()) + 1
            notes.append("%d: %s written in place; set it with %s" % (line, name, setter))
        out.append(text[last:m.start()])
        out.append("%s.%s" % (reader, name))
        last = m.end()
    out.append(text[last:])
    return "".join(out), notes


def files_under(roots):
    for root in roots:
        if os.path.isfile(root):
            yield os.path.normpath(root)
            continue
        for d, dirs, files in os.walk(root):
            dirs[:] = sorted(x for x in dirs if x not in SKIP_DIRS and not x.startswith("build"))
            for f in sorted(files):
                if f.endswith(EXTENSIONS):
                    yield os.path.normpath(os.path.join(d, f))


def main(argv):
    roots = argv[1:] or ["."]
    paths = [p for p in files_under(roots) if p.replace(os.sep, "/") not in OWN_FILES]
    texts = {p: open(p, encoding="utf-8", newline="").read() for p in paths}
    masks = {p: mask(t) for p, t in texts.items()}
    own = {p: declared_names(m) for p, m in masks.items()}
    # A name declared by a file counts for its siblings of the same stem (UFoo.h, UFoo.cpp).
    by_stem = {}
    for p, names in own.items():
        by_stem.setdefault(os.path.splitext(p)[0], set()).update(names)
    changed = 0
    for p in paths:
        skip = by_stem[os.path.splitext(p)[0]]
        used = set(USE.findall(masks[p]))
        for name in sorted(skip & used):
            print("%s: %s is its own name here; left as it is" % (p, name), file=sys.stderr)
        new, notes = rewrite(texts[p], skip)
        for note in notes:
            print("%s:%s" % (p, note), file=sys.stderr)
        if new != texts[p]:
            with open(p, "w", encoding="utf-8", newline="") as f:
                f.write(new)
            changed += 1
    print("%d files rewritten" % changed)


if __name__ == "__main__":
    main(sys.argv)
