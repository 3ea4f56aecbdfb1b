#include "graphics/GdiProvider.h"

namespace {

constexpr int S = DrawPen::kSolid, D = DrawPen::kDot, H = DrawPen::kDash;

const DrawPen kPens[CGDIProvider::kPenCount] = {
    {S, 0, MakeRgb(211, 211, 211)}, {S, 0, MakeRgb(169, 169, 169)}, {S, 0, MakeRgb(128, 128, 128)},
    {S, 0, MakeRgb(192, 192, 192)}, {S, 0, MakeRgb(50, 205, 50)},   {S, 0, MakeRgb(0, 0, 255)},
    {S, 0, MakeRgb(255, 0, 0)},     {S, 0, MakeRgb(255, 0, 255)},   {S, 0, MakeRgb(175, 238, 238)},
    {D, 0, MakeRgb(0, 0, 0)},       {D, 0, MakeRgb(175, 238, 238)}, {D, 0, MakeRgb(211, 211, 211)},
    {D, 0, MakeRgb(169, 169, 169)}, {D, 0, MakeRgb(128, 128, 128)}, {D, 0, MakeRgb(50, 205, 50)},
    {D, 0, MakeRgb(0, 0, 255)},     {D, 0, MakeRgb(255, 0, 0)},     {D, 0, MakeRgb(255, 0, 255)},
    {H, 0, MakeRgb(50, 205, 50)},   {H, 0, MakeRgb(0, 0, 255)},     {S, 0, MakeRgb(135, 206, 250)},
};

const DrawBrush kBrushes[CGDIProvider::kBrushCount] = {
    {DrawBrush::kSolid, MakeRgb(211, 211, 211)}, {DrawBrush::kSolid, MakeRgb(169, 169, 169)},
    {DrawBrush::kSolid, MakeRgb(0, 0, 255)},     {DrawBrush::kSolid, MakeRgb(255, 255, 192)},
    {DrawBrush::kSolid, MakeRgb(128, 128, 128)}, {DrawBrush::kSolid, MakeRgb(255, 0, 0)},
    {DrawBrush::kSolid, MakeRgb(0, 0, 0)},       {DrawBrush::kSolid, MakeRgb(135, 206, 250)},
};

}  // namespace

const DrawPen* CGDIProvider::GetPen(int kind) { return kind >= 0 && kind < kPenCount ? &kPens[kind] : nullptr; }

const DrawBrush* CGDIProvider::GetBrush(int kind) {
    return kind >= 0 && kind < kBrushCount ? &kBrushes[kind] : nullptr;
}
