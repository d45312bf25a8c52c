// Benchmarks of the core text rules.
