# target_sources(qvui PRIVATE ...) / target_sources(qvcore PRIVATE ...)
