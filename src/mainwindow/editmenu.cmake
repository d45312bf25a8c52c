# The Edit menu, the whole-document transforms and the colour picker.
target_sources(qvcore PRIVATE
  tabspaces.h tabspaces.cpp
)
target_sources(qvui PRIVATE
  doctransform.h doctransform.cpp
  editmenu.h editmenu.cpp
  insertfromfile.h insertfromfile.cpp
  frmtooltip.h frmtooltip.cpp
  colorpicker.h colorpicker.cpp
)
