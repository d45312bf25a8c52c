# The insertion engine: the rules in qvcore, the frame's operations and the tag boxes in qvui.
target_sources(qvui PRIVATE
  frmmaininsertion.cpp
)
