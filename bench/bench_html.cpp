// Benchmarks of the HTML toolkit.
