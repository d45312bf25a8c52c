# qv_add_test(...)
