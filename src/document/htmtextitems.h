#pragma once

namespace qv {

// Font-style codes of the token classes: bits that may be combined.
enum htmFontStyle : int { fontNormal = 0, fontBold = 1, fontItalic = 2, fontUnderline = 4 };

// Numbers of the colour items (GetColor / SetColor) and font-style items.
enum htmColorItem : int {
  clrWindow = 0,
  clrLeftMargin = 1,
  clrBookmark = 2,
  clrBookmarkBk = 3,
  clrText = 4,
  clrTextBk = 5,
  clrNumber = 6,
  clrNumberBk = 7,
  clrKeyword = 8,
  clrKeywordBk = 9,
  clrOperator = 10,
  clrOperatorBk = 11,
  clrScopeKeyword = 12,
  clrScopeKeywordBk = 13,
  clrComment = 14,
  clrCommentBk = 15,
  clrString = 16,
  clrStringBk = 17,
  clrTagText = 18,
  clrTagTextBk = 19,
  clrTagEntity = 20,
  clrTagEntityBk = 21,
  clrTagElementName = 22,
  clrTagElementNameBk = 23,
  clrTagAttributeName = 24,
  clrTagAttributeNameBk = 25,
  clrLineNumber = 26,
  clrLineNumberBk = 27,
  clrHDividerLines = 28,
  clrVDividerLines = 29,
  clrHighlightedLine = 30,
  clrItemCount = 31
};
enum htmStyleItem : int {
  styText = 0,
  styNumber = 1,
  styKeyword = 2,
  styOperator = 3,
  styScopeKeyword = 4,
  styComment = 5,
  styString = 6,
  styTagText = 7,
  styTagEntity = 8,
  styTagElementName = 9,
  styTagAttributeName = 10,
  styLineNumber = 11,
  styItemCount = 12
};

}  // namespace qv
