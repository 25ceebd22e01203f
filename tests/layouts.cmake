# The host shown each layout file on its own (--layout): every file in assets/, and the test
# fixtures with their damaged and odd files, runs its frames with drawing on and exits with 0.
# One host run per file is slow, so the files are dealt to four tests that ctest runs side by
# side; each shard has its own run folder so the runs do not share a screenshot or data folder.
set(gf_layout_shards 4)
math(EXPR gf_last_layout_shard "${gf_layout_shards} - 1")
foreach(shard RANGE ${gf_last_layout_shard})
  set(gf_layouts_dir ${PROJECT_BINARY_DIR}/layout_runs/${shard})
  file(MAKE_DIRECTORY ${gf_layouts_dir})
  add_test(NAME host_shows_every_layout_file_${shard}
    COMMAND bash -c "status=0; count=0; index=0; \
for f in $(find '${PROJECT_SOURCE_DIR}/assets' '${PROJECT_SOURCE_DIR}/tests/fixtures/layouts' -name '*.layout' | sort); do \
  index=$((index + 1)); \
  [ $((index % ${gf_layout_shards})) -eq ${shard} ] || continue; \
  count=$((count + 1)); \
  if ! \"$0\" --headless --frames 90 --layout \"$f\" --screenshot '${gf_layouts_dir}/last.png' \
       --data-dir '${gf_layouts_dir}/data' >'${gf_layouts_dir}/run.log' 2>&1; then \
    echo \"the host failed on $f:\"; tail -20 '${gf_layouts_dir}/run.log'; status=1; \
  fi; \
done; \
echo \"$count layout files shown\"; [ $count -gt 0 ] && exit $status || exit 1"
      $<TARGET_FILE:glimmerfold>)
  set_tests_properties(host_shows_every_layout_file_${shard} PROPERTIES TIMEOUT 360)
endforeach()
