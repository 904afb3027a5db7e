$ echo "Hello, $USER"
Hello, alice
$ ls -l ~/projects | head -n 3
total 12
drwxr-xr-x 5 alice alice 4096 Mar  3 10:12 tablira
drwxr-xr-x 2 alice alice 4096 Feb 27 18:40 notes
alice@laptop:~/projects/tablira$ git status --short
 M src/main.cpp
?? build/
alice@laptop:~/projects/tablira$ cmake -S . -B build \
> -DCMAKE_BUILD_TYPE=Release \
> -G Ninja
-- The CXX compiler identification is GNU 12.2.0
-- Configuring done
-- Generating done
(venv) alice@laptop:~/projects/tablira$ export JOBS=$(nproc); echo "using $JOBS jobs"
using 2 jobs
[root@server ~]# systemctl restart nginx && systemctl is-active nginx
active
# tail -n 2 /var/log/nginx/error.log
2024/03/03 10:15:02 [notice] 1234#1234: signal process started
2024/03/03 10:15:02 [notice] 1234#1234: using the "epoll" event method
$ for f in *.txt; do wc -l "$f"; done
  12 a.txt
  40 b.txt
$ exit 0
