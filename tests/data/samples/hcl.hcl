// A Nomad job, written in HCL.
job "api" {
  datacenters = ["dc1", "dc2"]
  type        = "service"

  update {
    max_parallel     = 1
    min_healthy_time = "10s"
    auto_revert      = true
  }

  group "api" {
    count = 3

    network {
      port "http" { to = 8080 }
    }

    task "server" {
      driver = "docker"

      config {
        image   = "registry.example.com/api:${var.version}"
        ports   = ["http"]
        args    = ["--workers", 4, "--timeout", 2.5e1]
      }

      env {
        LOG_LEVEL = upper("info")
        REPLICAS  = length(var.regions) > 1 ? "multi" : "single"
      }

      template {
        destination = "local/app.env"
        data        = <<EOH
DB_HOST={{ env "DB_HOST" }}
VERSION=${var.version}
EOH
      }

      resources {
        cpu    = 500 # MHz
        memory = 256
      }
    }
  }
}

/* Values shared by every environment. */
variable "regions" {
  type    = list(string)
  default = null
}
