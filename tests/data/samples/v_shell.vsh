#!/usr/bin/env -S v run
// Build the project, run the tests and package the result.

const build_dir = 'build'
const version = '1.4.2'

fn step(title string) {
	println('==> ${title}')
}

mut failures := 0
if exists(build_dir) {
	rmdir_all(build_dir) or { panic(err) }
}
mkdir_all(join_path(build_dir, 'bin'))!

step('compiling')
res := execute('v -prod -o ${build_dir}/bin/app .')
if res.exit_code != 0 {
	eprintln(res.output)
	exit(1)
}

step('testing')
for file in walk_ext('tests', '_test.v') {
	r := system('v test ${quoted_path(file)}')
	if r != 0 {
		failures++
	}
}

step('packaging')
archive := '${build_dir}/app-${version}-${user_os()}.tar.gz'
chdir(build_dir)!
execute_or_exit('tar czf ${file_name(archive)} bin')
println('done: ${archive} (${failures} failing test files, ${args.len} args)')
if failures > 0 {
	exit(2)
}
