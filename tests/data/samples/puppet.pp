# @summary Installs and configures the nginx web server.
#
# @param port   Port the default site listens on.
# @param sites  Virtual hosts to create.
class profile::nginx (
  Integer[1, 65535]    $port    = 80,
  Hash[String, Hash]   $sites   = {},
  Optional[String[1]]  $proxy   = undef,
  Boolean              $manage_firewall = true,
) inherits profile::params {

  package { 'nginx':
    ensure => installed,
  }

  file { '/etc/nginx/conf.d/default.conf':
    ensure  => file,
    owner   => 'root',
    mode    => '0644',
    content => epp('profile/nginx/default.conf.epp', { 'port' => $port }),
    require => Package['nginx'],
    notify  => Service['nginx'],
  }

  $sites.each |String $name, Hash $cfg| {
    profile::nginx::site { $name:
      root   => pick($cfg['root'], "/srv/www/${name}"),
      listen => $cfg['listen'] ? { undef => $port, default => $cfg['listen'] },
    }
  }

  if $facts['os']['family'] == 'Debian' and $manage_firewall {
    firewall { "100 allow http on ${port}":
      dport  => $port,
      proto  => 'tcp',
      action => 'accept',
    }
  } elsif $facts['os']['name'] =~ /^(RedHat|CentOS)$/ {
    notice("firewalld handles port ${port} on ${::fqdn}")
  }

  $banner = @("EOT"/L)
    Managed by Puppet for ${facts['networking']['fqdn']}.\
     Local changes will be lost.
    | EOT

  service { 'nginx':
    ensure    => running,
    enable    => true,
    subscribe => File['/etc/nginx/nginx.conf'],
  }
  Package['nginx'] -> File['/etc/nginx/conf.d/default.conf'] ~> Service['nginx']
}
