// The actions of the member loads of the strip model beside those
// OutFrame works out itself: a distributed load's actions taken as they
// were kept for the same inputs.
#pragma once

class OutFrame;

namespace memberloads {

// OutFrame::CalcDistributedLoadActions(member) of frame f: the same work
// values, bit for bit, the same answer. A load of the same inputs as one
// met before on this thread (the load's ends and values, the member's
// length, x and y extents and end release, compared bit for bit) takes the
// actions kept for it; any other is worked out, and kept when it writes
// every work value the calculation can leave.
int DistributedLoadActions(OutFrame& f, int member);

}  // namespace memberloads
