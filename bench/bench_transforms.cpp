// Benchmarks of the whole-document editing transforms.
