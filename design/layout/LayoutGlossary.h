// The names of the reinforcement layout and the names the rest of the
// program gives the same things. Where a thing already had a name in the
// landed code, that name is used in the layout too.
//
//   layout's own name                 the same thing elsewhere
//   --------------------------------  ------------------------------------------------
//   requiredSteel / designSteel       working / design area of a point and face
//   spanBarData / supportBarData      the bar settings of spans / supports (LayoutBarRecord:
//                                     bar row, area of one bar, spacing, first and last point)
//   spanZoneData                      the face regions of the spans
//   InitialiseRequiredSteel           the copy of the design's required areas
//   SetSectionAtPoint                 the set-up of the section at a location
//   GetDistanceToSpanMiddle(From)     the distance to a region's centre
//   FindBarSizeByDiameter /           the size rows of a bar / mesh by diameter
//     FindMeshSizeByDiameter
//   FindSpanMiddleZonePoint           the centre location of a region
//   maxBarSpacing / minBarSpacing     the largest / smallest spacing of the size tried
//   trialBarSize / designBarSize      the size rows tried / chosen by the flexural design
//   designSpacingLimit                the crack-control spacing (FaceResultRecord::crackBarSpacing)
//   spacingZone                       the face of the rules: 0 support and top, 1 span and bottom
//   FinishLayoutLayer / layerFinish-  the split of a layer at zone ends and face changes,
//     Values                          and its break points
//   layoutLayerCount                  the current layer of a strip
//   number of supports                numOfSpans + 1 (InSpansDataSet::GetSupportCount)
//   OutDetreinf::comments             the detail notes of the layout ([strip - 1][span or
//                                     support][slot]: 0-3 bar sizing, 4-7 contraflexure,
//                                     8 and 9 shrinkage and temperature)
//   spanPosition                      the positions of the column lines (InSpansDataSet)
//   OutFramedes::faceResults          the bar design records (designArea, sizeRow, barSpacing)
//   OutFramedes::results              the design records
//   OutFramedes::supportLocations     the support region points
//   OutFramedes::requiredReinforcement the zone steel values ([strip - 1][span][zone 1 left
//                                     end, 2 right end, 3 span][column]: column 1 + face the
//                                     compression steel of the face, column 6 the sign of the
//                                     moment recorded, +1 or -1, which marks a set value)
//   OutXLocation::points / spanPoints the point table / the span point table
//   OutXLocation::sectionProperties   the section table
//
// The faces: the span (sagging) steel is laid out on the bottom face
// (spanFace 1) and the support steel on the top face (supportFace 0), so
// that an ordinary slab has its bottom bars in the spans and its top bars
// over the supports.
//
// Sentinels (design/OutDetrebar.h, namespace layout): kNotSet
// (3.4028235e37, tested by equality), kNoSolutionCount (9999 bars),
// kNoSpacing (999, no spacing applies) and kNoSize (-1).
#pragma once
