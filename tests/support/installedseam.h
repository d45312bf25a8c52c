#pragma once

namespace qvtest {

// One of the program's replaceable services (a stand-in, or the real Implementation),
// installed for as long as it lives; whatever was installed before comes back afterwards.
template <class Interface, Interface *(*install)(Interface *), class Implementation = Interface>
class InstalledSeam : public Implementation {
 public:
  InstalledSeam() : m_previous(install(this)) {}
  ~InstalledSeam() override { install(m_previous); }
  InstalledSeam(const InstalledSeam &) = delete;
  InstalledSeam &operator=(const InstalledSeam &) = delete;

 private:
  Interface *m_previous;
};

}  // namespace qvtest
