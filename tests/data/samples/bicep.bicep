// Storage account plus a container for each environment, with diagnostics.
targetScope = 'resourceGroup'

@description('Short name of the workload, used in every resource name.')
@minLength(3)
@maxLength(11)
param workload string

@allowed([ 'dev', 'prod' ])
param environment string = 'dev'

param location string = resourceGroup().location
param containers array = [ 'uploads', 'exports' ]

@secure()
param adminKey string

var storageName = toLower('st${workload}${environment}${uniqueString(resourceGroup().id)}')
var isProd = environment == 'prod'
var tags = {
  workload: workload
  'cost-center': isProd ? '1001' : '2002'
}

/* The account itself; production gets zone-redundant storage. */
resource storage 'Microsoft.Storage/storageAccounts@2023-01-01' = {
  name: take(storageName, 24)
  location: location
  tags: tags
  sku: { name: isProd ? 'Standard_ZRS' : 'Standard_LRS' }
  kind: 'StorageV2'
  properties: {
    minimumTlsVersion: 'TLS1_2'
    allowBlobPublicAccess: false
    supportsHttpsTrafficOnly: true
  }

  resource blobService 'blobServices' = {
    name: 'default'
  }
}

resource blobContainers 'Microsoft.Storage/storageAccounts/blobServices/containers@2023-01-01' = [for (c, i) in containers: {
  parent: storage::blobService
  name: '${c}-${i + 1}'
}]

module monitoring './monitoring.bicep' = if (isProd) {
  name: 'monitoring-${deployment().name}'
  params: {
    targetId: storage.id
    retentionDays: 30
  }
}

output endpoint string = storage.properties.primaryEndpoints.?blob ?? ''
output note string = '''
Multi-line strings keep ${this} literally.
'''
