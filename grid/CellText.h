// The text work of the grid views that needs no grid: checking and
// evaluating typed number expressions, rounding a typed number, splitting
// clipboard text into rows of cells, fitting the column widths of a tabbed
// drop-down list, and reading a support-line location ("col;dist").
#pragma once

#include <functional>
#include <string>
#include <vector>

class CGridDataItemList;

// Called with the cell (row, column) when a text is refused with a message.
using CellErrorCallback = std::function<void(int row, int col)>;

namespace celltext {

// The fragments a typed number may not contain (compared without case):
// everything that would name a function or an operator other than the
// arithmetic ones.
const std::vector<std::string>& BlockedFragments();

}  // namespace celltext

// False when the text holds a blocked fragment; otherwise every "^"
// becomes "**" (the power operator) and the text is accepted.
bool CheckExpressionText(std::string& text);

// Prepares a typed number for evaluation: the blocked fragments are
// refused (no message), feet-and-inch terms of a length unit are rewritten
// into plain numbers of the unit, leading blanks go, an empty text becomes
// "0" and "=" is put in front. A plain number outside -1e30..1e30 shows
// 21506 and is refused; one that cannot be rounded to 4 decimals in the
// float range likewise (onError marks the cell first).
bool PrepareNumberText(std::string& text, int unit, int row, int col, const CellErrorCallback& onError);

// Rounds to `decimals` (mode 0 nearest, 1 down, 2 up); a result outside the
// float range marks the cell, shows 21506 and gives false.
bool RoundCellNumber(int row, int col, float value, float& out, int decimals, const CellErrorCallback& onError,
                     int mode);

// Removes one leading apostrophe (the mark that keeps a text from being read
// as a formula).
void StripLeadingApostrophe(std::string& text);

// Evaluates an arithmetic expression after its leading "=": numbers with a
// decimal exponent, + - * /, "**" (binding tighter than a sign and grouping
// from the right), signs and parentheses, blanks between them. False for
// anything else, for a division by zero and for a result that is not a
// finite number.
bool EvaluateExpression(const std::string& text, double& result);

// Splits clipboard text into rows of cells: rows at "\n" (a last empty part
// dropped), cells at tabs, carriage returns and line feeds, where a run of
// n equal delimiters stands for n - 1 empty cells, a line that starts with
// delimiters gets one empty cell per character of the run and a line that
// ends with tabs one more. A line stops when it holds columnLimit cells
// (a limit of 1 does not limit). rowLimit is not applied here.
bool ParseClipboardText(const std::string& text, int rowLimit, int columnLimit,
                        std::vector<std::vector<std::string>>& rows);

// Fits the column widths text ("15,100,0,0,100,150") of a tabbed drop-down
// list to its texts: every column wider than 0 gets its widest field + 10
// pixels; a column of 0 or less stays hidden. The text stays unchanged when
// it has fewer than two parts, a part is no 16-bit number, the choices have
// fewer than two lines or a line has another field count.
void FitTabListColumnWidths(const std::string& choices, std::string& widths,
                            const std::function<int(const std::string&)>& textWidth);

// A support-line location: a column's grid reference, optionally ";" and a
// distance in the distance unit. parts is 1 or 2. False when the reference
// names no column or the distance cannot be read. The columns data set of
// the list (item 2) gives the references; without it a reference is a
// column number.
bool ParseColumnLocation(CGridDataItemList* list, const std::string& text, int distanceUnit, int& column,
                         float& distance, int& parts);
// The grid reference of a column ("" when there is no such column).
std::string GetColumnGridReference(CGridDataItemList* list, int column);
