# The host shown each layout file on its own (--layout): every file in assets/, and the test
# fixtures with their damaged and odd files, runs its frames with drawing on and exits with 0.
set(gf_layouts_dir ${PROJECT_BINARY_DIR}/layout_runs)
file(MAKE_DIRECTORY ${gf_layouts_dir})
add_test(NAME host_shows_every_layout_file
  COMMAND bash -c "status=0; count=0; \
for f in $(find '${PROJECT_SOURCE_DIR}/assets' '${PROJECT_SOURCE_DIR}/tests/fixtures/layouts' -name '*.layout' | sort); do \
  count=$((count + 1)); \
  if ! \"$0\" --headless --frames 90 --layout \"$f\" --screenshot '${gf_layouts_dir}/last.png' \
       --data-dir '${gf_layouts_dir}/data' >'${gf_layouts_dir}/run.log' 2>&1; then \
    echo \"the host failed on $f:\"; tail -20 '${gf_layouts_dir}/run.log'; status=1; \
  fi; \
done; \
echo \"$count layout files shown\"; [ $count -gt 0 ] && exit $status || exit 1"
    $<TARGET_FILE:glimmerfold>)
# One host run per file: the item kinds brought some forty more, so it is given room to grow.
set_tests_properties(host_shows_every_layout_file PROPERTIES TIMEOUT 360)
