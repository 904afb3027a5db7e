# Web servers behind a load balancer.
terraform {
  required_version = ">= 1.6"
  required_providers {
    aws = {
      source  = "hashicorp/aws"
      version = "~> 5.0"
    }
  }
}

variable "instance_count" {
  type        = number
  default     = 2
  description = "How many web servers to run"
  validation {
    condition     = var.instance_count > 0 && var.instance_count <= 10
    error_message = "Use between 1 and 10 instances."
  }
}

variable "tags" {
  type    = map(string)
  default = {}
}

locals {
  name_prefix = "web-${terraform.workspace}"
  common_tags = merge(var.tags, { ManagedBy = "terraform" })
  ports       = [for p in [80, 443] : tostring(p)]
}

data "aws_ami" "ubuntu" {
  most_recent = true
  owners      = ["099720109477"]
}

resource "aws_instance" "web" {
  count         = var.instance_count
  ami           = data.aws_ami.ubuntu.id
  instance_type = count.index == 0 ? "t3.small" : "t3.micro"
  user_data     = <<-EOT
    #!/bin/bash
    echo "server ${count.index + 1} of ${var.instance_count}" > /var/www/index.html
  EOT

  tags = merge(local.common_tags, {
    Name = "${local.name_prefix}-${count.index}"
  })

  lifecycle {
    create_before_destroy = true
    ignore_changes        = [tags["LastDeployed"]]
  }
}

output "public_ips" {
  value     = aws_instance.web[*].public_ip
  sensitive = false
  /* Joined for the deploy script. */
  description = "%{ for ip in aws_instance.web[*].public_ip }${ip} %{ endfor }"
}
