{# Salt state: install and configure nginx #}
{% set port = pillar.get('nginx:port', 8080) %}
{% set sites = pillar.get('nginx:sites', ['default']) %}

nginx:
  pkg.installed:
    - version: {{ pillar.get('nginx:version', 'latest') }}
  service.running:
    - enable: true
    - reload: true
    - watch:
      - file: /etc/nginx/nginx.conf

/etc/nginx/nginx.conf:
  file.managed:
    - source: salt://nginx/files/nginx.conf.j2
    - template: jinja
    - mode: '0644'
    - context:
        port: {{ port }}
        workers: {{ grains['num_cpus'] * 2 }}

{% for site in sites %}
/etc/nginx/sites-enabled/{{ site }}.conf:
  file.managed:
    - source: salt://nginx/files/site.conf.j2
    - defaults:
        name: "{{ site | upper }}"
        ssl: {{ 'true' if site != 'default' else 'false' }}
{% endfor %}
