#pragma once

// Makes every large allocation a mapping of its own, whatever the run has
// allocated and freed before. The C library otherwise raises its threshold
// for that each time a large mapping is freed (a Clear, a second Create), so
// that later buffers of up to 32 MiB, such as the pane's block tables, come
// from the heap: they then grow by copying, which raises the peak of the next
// Create or paste by as much, and their memory is not given back to the
// system when they are freed. Called once at start-up, before the window.
void MapLargeAllocations();
